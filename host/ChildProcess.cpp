#include "host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <optional>

#include "host/EndingSignals.h"
#include "host/ProcessWatcher.h"

namespace nimbra {

namespace {

constexpr int kCannotStart = 127;

// While a child runs, the parent holds the ending signals and waits for them through
// a descriptor: an ending signal is passed on to everything below the watcher before
// the parent acts on it. SIGCHLD is held too, and SIGTTOU, so that the parent may take
// the terminal back from the child's group. Everything is put back when the wait is over.
class ChildWaitSignals {
public:
    ChildWaitSignals() {
        sigemptyset(&waited_);
        sigemptyset(&ignored_);
        for (int signal : kEndingSignals) {
            struct sigaction action {};
            sigaction(signal, nullptr, &action);
            // A signal the parent ignores ends nothing; it stays ignored in the child.
            if (action.sa_handler != SIG_IGN) sigaddset(&waited_, signal);
            else sigaddset(&ignored_, signal);
        }
        sigset_t held = waited_;
        sigaddset(&held, SIGCHLD);
        sigaddset(&held, SIGTTOU);
        sigprocmask(SIG_BLOCK, &held, &before_);
        descriptor_ = signalfd(-1, &waited_, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~ChildWaitSignals() {
        if (descriptor_ >= 0) close(descriptor_);
        sigprocmask(SIG_SETMASK, &before_, nullptr);
    }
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

    // Readable when an ending signal is waiting.
    int descriptor() const { return descriptor_; }
    // The ending signal waiting; 0 when none is.
    int take() const {
        signalfd_siginfo info{};
        return read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info) ? static_cast<int>(info.ssi_signo)
                                                                                         : 0;
    }

private:
    sigset_t waited_{};
    sigset_t ignored_{};
    sigset_t before_{};
    int descriptor_ = -1;
};

// The terminal is handed to the child when it shares ours and ours is in the
// terminal's foreground: keys typed then, Ctrl-C and Ctrl-Z too, reach the child's
// group alone.
bool mayHandOverTerminal(ChildInput input) {
    return input == ChildInput::inherit && isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp();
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

// Follows the watcher's reports until it has ended: the child's stops, when it has the
// terminal (we stop beside it), and its end. The first ending signal that comes
// meanwhile goes to everything below the watcher and is kept in `endingSignal`; with
// `meanwhile`, that is called whenever nothing has come. The child's status code.
int followChild(ProcessWatcher& watcher, pid_t child, const ChildWaitSignals& signals, bool handOver,
                const std::function<void()>& meanwhile, int& endingSignal) {
    int code = kCannotStart;
    for (;;) {
        pollfd watched[2] = {{watcher.reportDescriptor(), POLLIN, 0}, {signals.descriptor(), POLLIN, 0}};
        int ready = poll(watched, 2, meanwhile ? 0 : -1);
        if (ready == 0) meanwhile();
        if (ready <= 0) continue;
        if (watched[1].revents != 0) {
            int signal = signals.take();
            if (signal != 0 && endingSignal == 0) {
                endingSignal = signal;
                watcher.endAll(signal);
            }
        }
        if (watched[0].revents == 0) continue;
        std::optional<WatcherReport> report = watcher.nextReport();
        if (!report) return code;
        if (report->kind == WatcherReport::Kind::stopped && handOver) stopBeside(child);
        if (report->kind == WatcherReport::Kind::ended) code = report->value;
    }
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
        ProcessWatcher watcher({arguments[0], arguments.data(), &actions, &attributes, searchPath, handOver});
        posix_spawnattr_destroy(&attributes);
        std::optional<WatcherReport> start = watcher.running() ? watcher.nextReport() : std::nullopt;
        if (start && start->kind == WatcherReport::Kind::started)
            result = followChild(watcher, start->value, signals, handOver, meanwhile, endingSignal);
        watcher.awaitEnd();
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
