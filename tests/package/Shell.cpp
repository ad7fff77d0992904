/*
 * Runs commands through popen and collects their standard output until it ends; the quoting keeps
 * words whole inside such a command, and the PATH test is built on both.
 */
#include "Shell.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace nimbra::testing {

ShellOutcome runShell(const std::string& command) {
    ShellOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer;
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.output.append(buffer.data(), count);
    int status = pclose(pipe);
    // A shell killed by a signal has no exit status and gives -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool onPath(std::string_view program) {
    return runShell("command -v " + shellQuoted(program) + " >/dev/null 2>&1").status == 0;
}

}  // namespace nimbra::testing
