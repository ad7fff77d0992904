#pragma once

#include <string>
#include <string_view>

#include "common/ProgramState.h"

namespace nimbra {

// True when the file exists; otherwise shows the missing-file screen, waits for a key
// or click and returns false.
bool ensureFilePresent(ProgramState& state, std::string_view name);

// ensureFilePresent for a settings file the program cannot start without: when it is
// missing, the screen, and one line for standard error at the end of the run that names
// the file, the directory, and how to make it.
bool ensureSettingsFilePresent(ProgramState& state, std::string_view name);

// That line: "ZEPHO.PRM not found in DIRECTORY: make it with zepsetup, ...".
std::string missingSettingsFileReport(const Machine& machine, std::string_view name);

// The missing-file screen itself, with the hints for the files a new user most often lacks;
// returns after a key or click.
void showErrorScreen(ProgramState& state, std::string_view name);

// The same screen for a file that is there but cannot be used (a directory, unreadable,
// too large to hold), with `reason` as its one line of advice; returns after a key or click.
void showUnreadableFileScreen(ProgramState& state, std::string_view name, std::string_view reason);

}  // namespace nimbra
