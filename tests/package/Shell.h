#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nimbra::testing {

// What a shell command wrote on standard output, and its exit status.
struct ShellOutcome {
    int status = -1;
    std::string output;
};

// Runs `command` through /bin/sh and waits for it.
ShellOutcome runShell(const std::string& command);

// A path or word quoted for the shell.
std::string shellQuoted(std::string_view text);

// True when the program is on the PATH.
bool onPath(std::string_view program);

}  // namespace nimbra::testing
