#include "host/ProcessWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <set>

#include "host/ProcessTree.h"

extern char** environ;

namespace nimbra {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSignalBase = 128;
// How long what runs below the watcher may take to end after it was asked to, before
// it is killed, and how often the watcher looks for new processes meanwhile.
constexpr auto kEndingGrace = std::chrono::seconds(2);
constexpr int kEndingPollMs = 10;

int statusCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return kSignalBase + WTERMSIG(status);
}

void writeRecord(int descriptor, const void* record, std::size_t size) {
    while (write(descriptor, record, size) < 0 && errno == EINTR) {
    }
}

// The ending under way: every process found below the watcher is told once (the
// signal, a hang-up, and a continue for one that is stopped); after the deadline all
// of them are killed, again and again, until none is left.
struct Ending {
    int signal = SIGHUP;
    Clock::time_point deadline;
    std::set<pid_t> told;
};

// The watcher's life, in the forked process; it never returns.
class Watch {
public:
    Watch(const SpawnRequest& request, int commands, int reports)
        : request_(request), commands_(commands), reports_(reports) {}

    [[noreturn]] void run() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_SETMASK, &all, nullptr);  // the signals of the terminal are the caller's
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        sigset_t child;
        sigemptyset(&child);
        sigaddset(&child, SIGCHLD);
        int childEnded = signalfd(-1, &child, SFD_NONBLOCK | SFD_CLOEXEC);

        int error = request_.searchPath
                        ? posix_spawnp(&program_, request_.path, request_.actions, request_.attributes, request_.argv, environ)
                        : posix_spawn(&program_, request_.path, request_.actions, request_.attributes, request_.argv, environ);
        if (error != 0) {
            report({WatcherReport::Kind::notStarted, error});
            _exit(0);
        }
        report({WatcherReport::Kind::started, program_});

        for (;;) {
            if (reapChildren()) finish();
            if (ending_) tellAndKill();
            pollfd watched[2] = {{commands_, POLLIN, 0}, {childEnded, POLLIN, 0}};
            int ready = poll(watched, 2, ending_ ? kEndingPollMs : -1);
            if (ready <= 0) continue;
            if (watched[0].revents != 0) readCommand();
            if (watched[1].revents != 0) {
                signalfd_siginfo drained;
                while (read(childEnded, &drained, sizeof drained) > 0) {
                }
            }
        }
    }

private:
    void report(WatcherReport what) { writeRecord(reports_, &what, sizeof what); }

    // Reaps every child that changed; true once nothing is left below the watcher and
    // the program has ended.
    bool reapChildren() {
        for (;;) {
            int status = 0;
            pid_t pid = waitpid(-1, &status, WNOHANG | WUNTRACED);
            if (pid < 0 && errno == EINTR) continue;
            if (pid < 0) return programEnded_;  // no child at all
            if (pid == 0) return false;
            if (pid != program_) continue;  // a process handed over to the watcher
            if (WIFSTOPPED(status)) {
                report({WatcherReport::Kind::stopped, 0});
                continue;
            }
            programEnded_ = true;
            report({WatcherReport::Kind::ended, statusCode(status)});
            // What the program left running ends with it.
            if (!ending_) ending_ = Ending{SIGTERM, Clock::now() + kEndingGrace, {}};
        }
    }

    // A signal number from the caller, or the caller's end (SIGTERM then). The first
    // the caller asks for is sent to everything, also to what was told before.
    void readCommand() {
        int signal = 0;
        ssize_t got = read(commands_, &signal, sizeof signal);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (got <= 0) {
            close(commands_);
            commands_ = -1;  // poll ignores it from now on
            signal = SIGTERM;
        }
        if (callerAsked_) return;
        callerAsked_ = true;
        ending_ = Ending{signal, Clock::now() + kEndingGrace, {}};
    }

    void tellAndKill() {
        bool late = Clock::now() >= ending_->deadline;
        for (pid_t pid : processTree(getpid())) {
            if (pid == getpid()) continue;
            if (late) {
                kill(pid, SIGKILL);
            } else if (ending_->told.insert(pid).second) {
                kill(pid, ending_->signal);
                kill(pid, SIGHUP);
                kill(pid, SIGCONT);
            }
        }
    }

    // The terminal goes back to the caller's group, where the program had it, so a
    // caller that has ended leaves it to the shell that started the caller.
    [[noreturn]] void finish() {
        if (request_.handsOverTerminal && tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
        _exit(0);
    }

    SpawnRequest request_;
    int commands_;
    int reports_;
    pid_t program_ = -1;
    bool programEnded_ = false;
    bool callerAsked_ = false;
    std::optional<Ending> ending_;
};

}  // namespace

ProcessWatcher::ProcessWatcher(const SpawnRequest& request) {
    int commands[2], reports[2];
    if (pipe2(commands, O_CLOEXEC) != 0) return;
    if (pipe2(reports, O_CLOEXEC) != 0) {
        close(commands[0]);
        close(commands[1]);
        return;
    }
    watcher_ = fork();
    if (watcher_ == 0) {
        close(commands[1]);
        close(reports[0]);
        Watch(request, commands[0], reports[1]).run();
    }
    close(commands[0]);
    close(reports[1]);
    commands_ = commands[1];
    reports_ = reports[0];
    if (watcher_ < 0) {
        close(commands_);
        close(reports_);
        commands_ = reports_ = -1;
    }
}

ProcessWatcher::~ProcessWatcher() {
    if (commands_ >= 0) close(commands_);
    awaitEnd();
    if (reports_ >= 0) close(reports_);
}

std::optional<WatcherReport> ProcessWatcher::nextReport() {
    WatcherReport report;
    for (;;) {
        ssize_t got = read(reports_, &report, sizeof report);
        if (got < 0 && errno == EINTR) continue;
        if (got == static_cast<ssize_t>(sizeof report)) return report;
        return std::nullopt;
    }
}

void ProcessWatcher::endAll(int signal) { writeRecord(commands_, &signal, sizeof signal); }

void ProcessWatcher::awaitEnd() {
    if (watcher_ <= 0) return;
    int status = 0;
    while (waitpid(watcher_, &status, 0) < 0 && errno == EINTR) {
    }
    watcher_ = -1;
}

}  // namespace nimbra
