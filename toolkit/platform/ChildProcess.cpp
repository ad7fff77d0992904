#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "EndingSignals.h"

extern char** environ;

namespace nimbra {

namespace {

constexpr int kCannotStart = 127;
constexpr int kSignalBase = 128;
// How long a program started from here may take to end after it was sent the signal
// that ends us, before it is killed.
constexpr time_t kEndingGraceSeconds = 2;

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

    // The next signal waited for: SIGCHLD, or an ending signal; 0 when `seconds`
    // passed first (a negative `seconds` waits for ever).
    int next(time_t seconds) const {
        for (;;) {
            timespec timeout{seconds, 0};
            int signal = seconds < 0 ? sigwaitinfo(&waited_, nullptr) : sigtimedwait(&waited_, nullptr, &timeout);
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

// Waits until the child ends (or stops, when `reportStops`), an ending signal comes,
// or `seconds` pass (never, when negative).
ChildState waitForChange(pid_t child, const ChildWaitSignals& signals, bool reportStops, time_t seconds) {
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
        int signal = signals.next(seconds);
        if (signal == 0) return state;
        if (signal != SIGCHLD) {
            state.signal = signal;
            return state;
        }
    }
}

// Passes an ending signal on: to the child's group, and to any other group a program
// below it gave our terminal to, which is hung up as well (an interactive shell ends
// on that, not on an interrupt or a request to terminate). A child that has not ended
// after a grace period is killed with its group.
int endChild(pid_t child, int signal, const ChildWaitSignals& signals, bool handedOver) {
    pid_t holder = handedOver ? tcgetpgrp(STDIN_FILENO) : -1;
    bool holderIsOther = holder > 0 && holder != child && holder != getpgrp();
    kill(-child, signal);
    kill(-child, SIGCONT);
    if (holderIsOther) {
        kill(-holder, signal);
        kill(-holder, SIGHUP);
        kill(-holder, SIGCONT);
    }
    time_t deadline = time(nullptr) + kEndingGraceSeconds;
    for (time_t left = kEndingGraceSeconds; left > 0; left = deadline - time(nullptr)) {
        ChildState state = waitForChange(child, signals, false, left);
        if (state.ended) return state.code;
    }
    kill(-child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return statusCode(status);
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

}  // namespace

int runAndWait(const std::vector<std::string>& argv, const std::string& directory, ChildInput input) {
    if (argv.empty() || argv.front().empty()) return kCannotStart;
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    bool handOver = mayHandOverTerminal(input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    if (input == ChildInput::nothing) {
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
            ChildState state = waitForChange(child, signals, handOver, -1);
            if (state.signal != 0) {
                endingSignal = state.signal;
                result = endChild(child, state.signal, signals, handOver);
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

std::string commandLineText(const std::vector<std::string>& argv) {
    std::string line;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        if (i > 0) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace nimbra
