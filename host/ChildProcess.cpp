#include "host/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>

#include "host/EndingSignals.h"
#include "host/ProcessTree.h"

extern char** environ;

namespace nimbra {

namespace {

constexpr int kCannotStart = 127;
constexpr int kSignalBase = 128;
// How long the programs started from here may take to end after they were sent the
// signal that ends us, before they are killed, and how often we look meanwhile.
constexpr auto kEndingGrace = std::chrono::seconds(2);
constexpr auto kEndingPoll = std::chrono::milliseconds(10);

// While a child runs, the parent holds the ending signals and SIGCHLD and waits for
// either: an ending signal is passed on to the child before the parent acts on it.
// SIGTTOU is held too, so that the parent may take the terminal back from the
// child's group. Everything is put back when the wait is over.
class ChildWaitSignals {
public:
    ChildWaitSignals() {
        sigemptyset(&waited_);
        sigemptyset(&ignored_);
        sigaddset(&waited_, SIGCHLD);
        for (int signal : kEndingSignals) {
            struct sigaction action {};
            sigaction(signal, nullptr, &action);
            // A signal the parent ignores ends nothing; it stays ignored in the child.
            if (action.sa_handler != SIG_IGN) sigaddset(&waited_, signal);
            else sigaddset(&ignored_, signal);
        }
        sigset_t held = waited_;
        sigaddset(&held, SIGTTOU);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~ChildWaitSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    ChildWaitSignals(const ChildWaitSignals&) = delete;
    ChildWaitSignals& operator=(const ChildWaitSignals&) = delete;

    // The child starts in a process group of its own, with the signal mask the parent
    // had and default handling of the keyboard's signals unless the parent was
    // ignoring them.
    void prepareChild(posix_spawnattr_t& attributes) const {
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGINT, SIGQUIT})
            if (!sigismember(&ignored_, signal)) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &before_);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    }

    // The next signal waited for: SIGCHLD, or an ending signal; 0 when `timeout`
    // passed first (none waits for ever).
    int next(std::optional<std::chrono::milliseconds> timeout) const {
        for (;;) {
            timespec wait{};
            if (timeout) {
                wait.tv_sec = static_cast<time_t>(timeout->count() / 1000);
                wait.tv_nsec = static_cast<long>(timeout->count() % 1000) * 1000000L;
            }
            int signal = timeout ? sigtimedwait(&waited_, nullptr, &wait) : sigwaitinfo(&waited_, nullptr);
            if (signal > 0) return signal;
            if (errno == EAGAIN) return 0;
        }
    }

private:
    sigset_t waited_{};
    sigset_t ignored_{};
    sigset_t before_{};
};

// The terminal is handed to the child when it shares ours and ours is in the
// terminal's foreground: keys typed then, Ctrl-C and Ctrl-Z too, reach the child's
// group alone.
bool mayHandOverTerminal(ChildInput input) {
    return input == ChildInput::inherit && isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

int statusCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return kSignalBase + WTERMSIG(status);
    return kCannotStart;
}

// What became of the child while we waited.
struct ChildState {
    bool ended = false;
    bool stopped = false;
    int code = kCannotStart;
    int signal = 0;  // an ending signal that came while waiting
};

// Waits until the child ends (or stops, when `reportStops`) or an ending signal comes;
// with `meanwhile`, that is called whenever neither is there yet (it waits a short while
// for the caller's own events).
ChildState waitForChange(pid_t child, const ChildWaitSignals& signals, bool reportStops,
                         const std::function<void()>& meanwhile) {
    ChildState state;
    for (;;) {
        int status = 0;
        pid_t got = waitpid(child, &status, WNOHANG | (reportStops ? WUNTRACED : 0));
        if (got == child) {
            state.stopped = WIFSTOPPED(status);
            state.ended = !state.stopped;
            state.code = statusCode(status);
            return state;
        }
        if (got < 0 && errno != EINTR) {
            state.ended = true;
            return state;
        }
        int signal = signals.next(meanwhile ? std::optional(std::chrono::milliseconds(0)) : std::nullopt);
        if (signal == 0) {
            meanwhile();
        } else if (signal != SIGCHLD) {
            state.signal = signal;
            return state;
        }
    }
}

// The child's status code once it has ended; no value while it runs.
std::optional<int> endedChild(pid_t child) {
    int status = 0;
    pid_t got = waitpid(child, &status, WNOHANG);
    if (got == child) return statusCode(status);
    if (got < 0 && errno == ECHILD) return kCannotStart;
    return std::nullopt;
}

// Passes an ending signal on to everything started below us: the child's group and
// every process found below the child, which is hung up as well (an interactive
// shell, which puts itself and its jobs in groups of their own, ends on a hang-up and
// not on an interrupt or a request to terminate). What still runs after a grace
// period is killed. The child's status code.
int endChild(pid_t child, int signal, const ChildWaitSignals& signals) {
    std::vector<pid_t> below = processTree(child);
    kill(-child, signal);
    for (pid_t pid : below) {
        kill(pid, signal);
        kill(pid, SIGHUP);
        kill(pid, SIGCONT);
    }
    kill(-child, SIGCONT);

    std::optional<int> code;
    auto deadline = std::chrono::steady_clock::now() + kEndingGrace;
    for (;;) {
        if (!code) code = endedChild(child);
        bool othersRun = std::any_of(below.begin(), below.end(), [child](pid_t pid) { return pid != child && processRuns(pid); });
        if (code && !othersRun) return *code;
        if (std::chrono::steady_clock::now() >= deadline) break;
        signals.next(kEndingPoll);
    }
    kill(-child, SIGKILL);
    for (pid_t survivor : below)
        for (pid_t pid : processTree(survivor)) kill(pid, SIGKILL);
    if (!code) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        code = statusCode(status);
    }
    return *code;
}

// Gives the terminal's foreground to a process group (SIGTTOU is held meanwhile).
void handTerminalTo(pid_t group) { tcsetpgrp(STDIN_FILENO, group); }

// The child stopped (Ctrl-Z): we stop beside it with the terminal back, as a shell's
// job would, and when we go on, so does the child, with the terminal again.
void stopBeside(pid_t child) {
    handTerminalTo(getpgrp());
    raise(SIGTSTP);
    handTerminalTo(child);
    kill(-child, SIGCONT);
}

// Starts the child with its standard input as `input` says, or read from
// `inputDescriptor` when that is an open descriptor, and waits for it.
int startAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input,
                 int inputDescriptor, const std::function<void()>& meanwhile) {
    if (argv.empty() || argv.front().empty()) return kCannotStart;
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    bool handOver = inputDescriptor < 0 && mayHandOverTerminal(input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (inputDescriptor >= 0) {
        posix_spawn_file_actions_adddup2(&actions, inputDescriptor, STDIN_FILENO);
    } else if (input == ChildInput::nothing) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (handOver) posix_spawn_file_actions_addtcsetpgrp_np(&actions, STDIN_FILENO);

    int result = kCannotStart;
    int endingSignal = 0;
    {
        ChildWaitSignals signals;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        signals.prepareChild(attributes);
        bool searchPath = argv.front().find('/') == std::string::npos;
        pid_t child = 0;
        int error = searchPath ? posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ)
                               : posix_spawn(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
        posix_spawnattr_destroy(&attributes);
        while (error == 0) {
            ChildState state = waitForChange(child, signals, handOver, meanwhile);
            if (state.signal != 0) {
                endingSignal = state.signal;
                result = endChild(child, state.signal, signals);
                break;
            }
            if (state.ended) {
                result = state.code;
                break;
            }
            stopBeside(child);
        }
        if (handOver) handTerminalTo(getpgrp());
        // Acted on as the signals are let through again: the display puts the
        // terminal back and the program ends as the signal says.
        if (endingSignal != 0) raise(endingSignal);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

}  // namespace

int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input) {
    return startAndWait(argv, directory, input, -1, {});
}

int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input,
               const std::function<void()>& meanwhile) {
    return startAndWait(argv, directory, input, -1, meanwhile);
}

int runAndWaitReading(const std::vector<std::string>& argv, const std::string& directory, int inputDescriptor) {
    return startAndWait(argv, directory, ChildInput::nothing, inputDescriptor, {});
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
