#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "displays/window/WindowModule.h"
#include "host/ChildProcess.h"

namespace nimbra {

// A terminal window program and the options that make it run the command after them
// and stay until that command ends.
struct TerminalProgram {
    std::string_view name;
    std::vector<std::string_view> runOptions;
};

// The desktop's chosen terminal window program first, then the common ones.
extern const std::array<TerminalProgram, 10> kTerminalPrograms;

// The variable that names the person's own choice of terminal window program.
inline constexpr const char* kTerminalVariable = "TERMINAL";

// What this process has around it for the programs it starts.
struct CommandSurroundings {
    std::string terminalVariable;  // the value of TERMINAL, empty when not set
    std::string path;              // the value of PATH
    bool startingTerminal = false; // standard input and output are a terminal
    OwnWindowRule opensOwnWindow = nullptr;  // a program of ours asking for its own window
};
CommandSurroundings surroundingsHere(OwnWindowRule opensOwnWindow);

struct ExternalCommand {
    std::vector<std::string> argv;
    ChildInput input = ChildInput::nothing;
};

// How a program started from the window runs. One whose own options ask for the window
// display opens a window of its own and runs as it is. Any other needs a terminal: a
// terminal window (TERMINAL when it names a program that is there, then the table's in
// order, the first found on PATH), else the terminal this process was started from;
// nothing when there is no terminal at all.
std::optional<ExternalCommand> externalCommand(const std::vector<std::string>& argv, const CommandSurroundings& here);

}  // namespace nimbra
