#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace nimbra {

enum class StartedFrom { terminal, desktop };

// How a program started from the window runs: in the terminal the window's program
// was started from, with that terminal as its input, or else in a terminal window of
// its own.
struct ExternalCommand {
    std::vector<std::string> argv;
    ChildInput input = ChildInput::nothing;
};

ExternalCommand externalCommand(const std::vector<std::string>& argv, StartedFrom startedFrom);

// Standard input and output are both a terminal.
StartedFrom startedFromHere();

}  // namespace nimbra
