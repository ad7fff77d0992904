#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Plotter.h"

namespace nimbra {

inline constexpr const char* kDownloadBatchFile = "ZEPFETCH.BAT";
inline constexpr const char* kSetupProgramFile = "ZEPSETUP.EXE";
inline constexpr const char* kUserBatchFile = "USER.BAT";
inline constexpr const char* kShellBatchFile = "DOSSHELL.BAT";
inline constexpr const char* kInstalledSetupProgram = "zepsetup";

// The argument vector that runs a batch file of the working directory: the user's shell
// script, through /bin/sh under the name it has on disk.
std::vector<std::string> batchFileCommand(const Machine& machine, std::string_view name);

// How "ZEPSETUP.EXE" is run: the file of that name in the working directory (directly
// when it may be executed, otherwise through /bin/sh), else the configuration program
// installed beside this one; nothing when there is neither.
std::optional<std::vector<std::string>> setupProgramCommand(const Plotter& plotter);

}  // namespace nimbra
