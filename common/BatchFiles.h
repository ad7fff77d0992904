#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/ProgramState.h"

namespace nimbra {

inline constexpr const char* kShellBatchFile = "DOSSHELL.BAT";

// The argument vector that runs a batch file of the working directory: the user's shell
// script, through /bin/sh under the name it has on disk.
std::vector<std::string> batchFileCommand(const Machine& machine, std::string_view name);

// Runs one of the user's batch files with the whole screen: the clock off and the screen
// cleared before it, then the wait for its end, the screen cleared again (its screen is
// not kept) and the clock back on.
void runBatchFileFullScreen(ProgramState& state, std::string_view name);

}  // namespace nimbra
