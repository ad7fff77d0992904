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
// snapshot directory "zepsetup" inside this one's, and the run's remaining script steps
// on its standard input); nothing when there is neither.
std::optional<std::vector<std::string>> setupProgramCommand(const Plotter& plotter);

// Main menu: runs ZEPFETCH.BAT, which fetches new data.
void runDownload(Plotter& plotter);
// Main menu: runs the configuration program, then reads ZEPHO.PRM again.
void runOptionsSetup(Plotter& plotter);
// Main menu: runs USER.BAT.
void runUserFunction(Plotter& plotter);
// Main menu: a command shell until it is left.
void runDosShell(Plotter& plotter);

}  // namespace nimbra
