#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace nimbra::testing {

// A shell command that starts a long sleep below the shell it runs in (a grandchild
// of whoever runs the command), writing the sleeper's process id to `pidFile` first.
std::string sleeperCommand(const std::filesystem::path& pidFile);

// The ways a batch file can start a sleeper below it: the sleeper's pid goes to the
// file given, and the batch runs on until it is ended. Once `readyFile` (in the
// directory of the pid file) holds a number, the batch is under way.
struct SleeperStart {
    const char* what;
    std::string (*script)(const std::filesystem::path& pidFile);
    const char* readyFile = "sleeper.pid";
};
extern const SleeperStart kSleeperStarts[4];

// The process id written to `pidFile`, once it is there; none when it does not come
// within a generous deadline.
std::optional<pid_t> awaitProcessId(const std::filesystem::path& pidFile);

// True when the process ends (or is a zombie nobody reaps) within a generous
// deadline; one that is still running then is killed, so that no test leaves it.
bool processEnds(pid_t pid);

// True when every process working in `directory` (a test's own) has ended within a
// generous deadline; those still running then are killed.
bool processesInEnd(const std::filesystem::path& directory);

}  // namespace nimbra::testing
