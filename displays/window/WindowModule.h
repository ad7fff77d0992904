#pragma once

#include <string>
#include <vector>

#include "machine/Display.h"

namespace nimbra {

// The window display and SDL2 with it live in a module of their own, loaded only when a
// window is wanted, so that headless, terminal and picture-only runs never load SDL2.
inline constexpr const char* kWindowModuleFile = "libnimbra_window.so";

// The module's one entry point, found by this name: a window display, or null with one
// line in `error`. The caller owns what it returns.
inline constexpr const char* kWindowModuleEntryName = "nimbraOpenWindowDisplay";
// `opensOwnWindow` tells whether a command line of the package's programs asks for a
// window of its own: the launcher's reading of the options every program takes.
// `programName` starts every line the module writes on standard error, as the
// program's own lines do.
using OwnWindowRule = bool (*)(const std::vector<std::string>& argv);
using WindowModuleEntry = Display* (*)(OwnWindowRule opensOwnWindow, const std::string& programName,
                                       std::string& error);

}  // namespace nimbra
