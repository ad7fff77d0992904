#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/BatchFiles.h"
#include "plotter/Plotter.h"

namespace nimbra {

inline constexpr const char* kDownloadBatchFile = "ZEPFETCH.BAT";
inline constexpr const char* kSetupProgramFile = "ZEPSETUP.EXE";
inline constexpr const char* kUserBatchFile = "USER.BAT";
inline constexpr const char* kInstalledSetupProgram = "zepsetup";

// How "ZEPSETUP.EXE" is run: the file of that name in the working directory (directly
// when it may be executed, otherwise through /bin/sh), else the configuration program
// installed beside this one, on this program's display (in a headless run with its own
// snapshot directory "zepsetup" inside this one's); nothing when there is neither.
std::optional<std::vector<std::string>> setupProgramCommand(const Plotter& plotter);

}  // namespace nimbra
