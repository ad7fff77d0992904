#pragma once

#include <string>
#include <vector>

namespace nimbra::testing {

// The programs the package installs: every one the build's program function made.
std::vector<std::string> packagePrograms();

// The options a program's --help lists, as a completion offers them: "--NAME" for a
// flag, "--NAME=" for an option with a value, and "-X" for one with a letter.
std::vector<std::string> usageOptionWords(const std::string& usage);

}  // namespace nimbra::testing
