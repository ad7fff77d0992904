#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <optional>

namespace nimbra {

// How the watcher starts the program: everything posix_spawn takes, prepared by the
// caller and valid until the watcher has started it.
struct SpawnRequest {
    const char* path = nullptr;
    char* const* argv = nullptr;
    const posix_spawn_file_actions_t* actions = nullptr;
    const posix_spawnattr_t* attributes = nullptr;
    bool searchPath = false;  // look the program up on PATH
    bool handsOverTerminal = false;  // the program is given the terminal's foreground
};

// What the watcher tells of the program it started.
struct WatcherReport {
    enum class Kind : char { started, notStarted, stopped, ended };
    Kind kind = Kind::ended;
    int value = 0;  // started: the program's process id; ended: its status code
};

// A small process forked from the caller that starts the program and watches over
// everything below it, so that nothing the program starts outlives the caller:
//   - it is a child subreaper, so every process below it whose parent ends is handed
//     to it rather than to init, and no process can slip away by a double fork;
//   - when the program ends, what it left running is hung up and asked to terminate;
//   - when the caller asks (`endAll`), or the caller ends in any way, SIGKILL
//     included (the pipe from it closes), everything below it is sent the signal,
//     hung up and continued, and what still runs after the grace period is killed;
//   - it ends itself once nothing is left below it, giving the terminal back to the
//     caller's group if the program had it.
// Its reports come through `reportDescriptor`; its end shows there as the end of file.
class ProcessWatcher {
public:
    explicit ProcessWatcher(const SpawnRequest& request);
    // Asks the watcher to end everything (if it still runs) and waits for its end.
    ~ProcessWatcher();
    ProcessWatcher(const ProcessWatcher&) = delete;
    ProcessWatcher& operator=(const ProcessWatcher&) = delete;

    // False when no watcher could be made (the program was not started then), or
    // once its end has been waited for.
    bool running() const { return watcher_ > 0; }
    // Readable when a report or the watcher's end is there.
    int reportDescriptor() const { return reports_; }
    // The next report; nothing once the watcher has ended. Blocks until one is there.
    std::optional<WatcherReport> nextReport();
    // Everything below the watcher is sent `signal` (and hung up) and, after the grace
    // period, killed.
    void endAll(int signal);
    // Waits for the watcher's end.
    void awaitEnd();

private:
    pid_t watcher_ = -1;
    int commands_ = -1;  // to the watcher: signal numbers
    int reports_ = -1;   // from the watcher: WatcherReport records
};

}  // namespace nimbra
