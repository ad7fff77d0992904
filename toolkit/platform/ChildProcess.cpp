#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace nimbra {

namespace {

constexpr int kCannotStart = 127;
constexpr int kSignalBase = 128;

// While a child runs, the parent ignores the keyboard's interrupt and quit signals
// (they are meant for the child) and keeps SIGCHLD blocked so that no handler of its
// own reaps the child first; everything is put back when the wait is over.
class ParentSignalGuard {
public:
    ParentSignalGuard() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &oldInterrupt_);
        sigaction(SIGQUIT, &ignore, &oldQuit_);
        sigset_t childSignal;
        sigemptyset(&childSignal);
        sigaddset(&childSignal, SIGCHLD);
        sigprocmask(SIG_BLOCK, &childSignal, &oldMask_);
    }
    ~ParentSignalGuard() {
        sigaction(SIGINT, &oldInterrupt_, nullptr);
        sigaction(SIGQUIT, &oldQuit_, nullptr);
        sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    ParentSignalGuard(const ParentSignalGuard&) = delete;
    ParentSignalGuard& operator=(const ParentSignalGuard&) = delete;

    // The child starts with the signal mask the parent had, and with default handling
    // of the two signals unless the parent was ignoring them before.
    void prepareChild(posix_spawnattr_t& attributes) const {
        sigset_t defaults;
        sigemptyset(&defaults);
        if (oldInterrupt_.sa_handler != SIG_IGN) sigaddset(&defaults, SIGINT);
        if (oldQuit_.sa_handler != SIG_IGN) sigaddset(&defaults, SIGQUIT);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &oldMask_);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }

private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldQuit_ {};
    sigset_t oldMask_{};
};

// Waits for the child's end; with `meanwhile`, looks without blocking between its calls.
int waitForChild(pid_t child, const std::function<void()>& meanwhile) {
    int status = 0;
    int options = meanwhile ? WNOHANG : 0;
    for (;;) {
        pid_t ended = waitpid(child, &status, options);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) return kCannotStart;
        if (ended == 0) meanwhile();
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return kSignalBase + WTERMSIG(status);
    return kCannotStart;
}

}  // namespace

int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input) {
    return runAndWait(argv, directory, input, {});
}

int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input,
               const std::function<void()>& meanwhile) {
    if (argv.empty() || argv.front().empty()) return kCannotStart;
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (input == ChildInput::nothing) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }

    int result = kCannotStart;
    {
        ParentSignalGuard guard;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        guard.prepareChild(attributes);
        bool searchPath = argv.front().find('/') == std::string::npos;
        pid_t child = 0;
        int error = searchPath ? posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ)
                               : posix_spawn(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
        posix_spawnattr_destroy(&attributes);
        if (error == 0) result = waitForChild(child, meanwhile);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

std::string commandLineText(const std::vector<std::string>& argv) {
    std::string line;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        if (i > 0) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace nimbra
