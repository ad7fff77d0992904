#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "displays/window/WindowModule.h"
#include "host/ChildProcess.h"

namespace nimbra {

// The variable that names the person's own choice of terminal window program.
inline constexpr const char* kTerminalVariable = "TERMINAL";

// What this process has around it for the programs it starts.
struct CommandSurroundings {
    std::string terminalVariable;  // the value of TERMINAL, empty when not set
    std::string path;              // the value of PATH
    bool startingTerminal = false; // standard input and output are a terminal
    OwnWindowRule opensOwnWindow = nullptr;  // a program of ours asking for its own window
    bool wayland = false;          // WAYLAND_DISPLAY is set
};
CommandSurroundings surroundingsHere(OwnWindowRule opensOwnWindow);

// A terminal window program found, and the options before the command it runs.
struct TerminalWindowProgram {
    std::string path;
    std::vector<std::string_view> runOptions;

    friend bool operator==(const TerminalWindowProgram&, const TerminalWindowProgram&) = default;
};

// How a program started from the window runs: in the first of `terminalWindows` that
// runs it, or, when there are none, as `argv` stands with `input`.
struct ExternalCommand {
    std::vector<std::string> argv;
    ChildInput input = ChildInput::nothing;
    std::vector<TerminalWindowProgram> terminalWindows;
};

// One whose own options ask for the window display opens a window of its own and runs
// as it is. Any other needs a terminal: the terminal window programs found (TERMINAL
// when it names a program that is there, then the table's in order, each first found on
// PATH, a Wayland-only one only on a Wayland desktop), else the terminal this process
// was started from; nothing when there is no terminal at all.
std::optional<ExternalCommand> externalCommand(const std::vector<std::string>& argv, const CommandSurroundings& here);

// The argument vector that runs `command` in the terminal window program.
std::vector<std::string> inTerminalWindow(const TerminalWindowProgram& program, const std::vector<std::string>& command);

}  // namespace nimbra
