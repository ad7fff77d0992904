#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace nimbra::testing {

// A shell command that starts a long sleep below the shell it runs in (a grandchild
// of whoever runs the command), writing the sleeper's process id to `pidFile` first.
std::string sleeperCommand(const std::filesystem::path& pidFile);

// The process id written to `pidFile`, once it is there; none when it does not come
// within a generous deadline.
std::optional<pid_t> awaitProcessId(const std::filesystem::path& pidFile);

// True when the process ends (or is a zombie nobody reaps) within a generous
// deadline; one that is still running then is killed, so that no test leaves it.
bool processEnds(pid_t pid);

}  // namespace nimbra::testing
