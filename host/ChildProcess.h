#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nimbra {

enum class ChildInput { inherit, nothing };

// Starts argv[0] (looked up on PATH when it holds no '/') with the argument vector as
// it stands, never through a shell's parsing, in `directory`, and waits for it.
// Returns its exit status, 128 + the signal when it was killed, or 127 when it could
// not be started. With ChildInput::nothing its standard input is /dev/null.
//
// The program runs under a `ProcessWatcher`, so nothing it starts outlives it or us:
// what it leaves running when it ends is hung up and asked to terminate; an ending
// signal that comes to us meanwhile goes to everything below the watcher and then ends
// us too; and when we end in any way (SIGKILL too) the watcher ends everything below
// it. Whatever does not end within two seconds is killed.
int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input);

// The same, for a caller with events of its own to serve while the child runs:
// `meanwhile` is called again and again until the child has ended, and each call should
// return after a short while (it waits for the caller's events, not for the child).
int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input,
               const std::function<void()>& meanwhile);

// The same, with the child's standard input read from `inputDescriptor`, an open
// descriptor of ours. The two share the descriptor's place in what it reads, so what
// the child has read of it is read for us too.
int runAndWaitReading(const std::vector<std::string>& argv, const std::string& directory, int inputDescriptor);

// The command line of an argument vector as the event log shows it: the arguments
// joined by blanks.
std::string commandLineText(const std::vector<std::string>& argv);

}  // namespace nimbra
