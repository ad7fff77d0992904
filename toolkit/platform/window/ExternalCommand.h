#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace nimbra {

// Where a program started from the window runs: in the terminal the window's program
// was started from, in a terminal window of its own, or, on a desktop without a
// terminal window program, unseen with no input.
enum class RunPlace { startingTerminal, terminalWindow, unseen };

struct ExternalCommand {
    std::vector<std::string> argv;
    ChildInput input = ChildInput::nothing;
};

ExternalCommand externalCommand(const std::vector<std::string>& argv, RunPlace place);

// The place for this process: the starting terminal when standard input and output are
// both one, else a terminal window when the desktop has its terminal window program.
RunPlace runPlaceHere();

}  // namespace nimbra
