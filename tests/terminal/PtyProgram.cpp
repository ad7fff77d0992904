/*
 * Runs a program on a pseudo-terminal and plays the terminal's part towards it. The constructor
 * starts the child, directly or under a small job-control parent; readOnce takes in output, passes
 * it to the replica and answers the queries found there. readUntil and finish are built on
 * readOnce, so output is collected and queries are answered just while one of these runs. status_
 * is set once the child has been waited for, and from then on its process id is no longer used by
 * finish or the destructor.
 */
#include "PtyProgram.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "machine/Cp437.h"

namespace nimbra::testing {
namespace {

// Limits a whole call of readUntil, not a single read.
constexpr std::chrono::seconds kDeadline{20};
constexpr int kLargestColumns = 240, kLargestRows = 80;

// Follows the shell's convention: exit status 3 stays 3, death by signal 9 becomes 137.
int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

[[noreturn]] void execute(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("COLORTERM");
    // Comes after the defaults so that a test can override TERM. putenv keeps the pointer itself,
    // so the strings have to live until execv.
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    // Reached when execv fails. _exit leaves out the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
}

// The parent of a job, as a shell: puts the program in a process group of its own in
// the foreground, says so when it stops and continues it, and ends with its status.
[[noreturn]] void runAsJob(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    // A background process that calls tcsetpgrp is stopped by SIGTTOU unless it ignores it. The
    // job inherits this and restores the default before execv, since an ignored signal would stay
    // ignored in the new program.
    signal(SIGTTOU, SIG_IGN);
    pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        execute(argv, environment);
    }
    // Parent and job both set the group and the foreground, so these hold whichever of them runs
    // first after the fork.
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    for (;;) {
        int waitStatus = 0;
        // WUNTRACED makes waitpid return for a stopped job too, not just for an ended one.
        if (waitpid(job, &waitStatus, WUNTRACED) < 0) _exit(126);
        if (WIFSTOPPED(waitStatus)) {
            constexpr char kNotice[] = "[stopped]\r\n";
            [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, kNotice, sizeof kNotice - 1);
            // The negative number addresses the whole process group.
            kill(-job, SIGCONT);
            continue;
        }
        _exit(statusOf(waitStatus) & 255);
    }
}

// What turns the reports of mouse buttons off.
constexpr std::string_view kMouseReportsOff = "\x1b[?1000l";

}  // namespace

// The replica has the largest size from the start, whatever size the options give, and resize
// leaves it alone.
PtyProgram::PtyProgram(Options options) : replica(kLargestColumns, kLargestRows), options_(std::move(options)) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options_.columns);
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_xpixel = static_cast<unsigned short>(options_.pixelWidth);
    size.ws_ypixel = static_cast<unsigned short>(options_.pixelHeight);
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    // In the child. Neither function returns, so the child does not carry on as a second copy of
    // the test.
    if (child_ == 0) {
        if (options_.underJobControl) runAsJob(options_.argv, options_.environment);
        execute(options_.argv, options_.environment);
    }
}

PtyProgram::~PtyProgram() {
    if (child_ > 0 && !status_) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

// False means that nothing was read, be it a timeout, an end or an error; readUntil asks waitpid
// which it was.
bool PtyProgram::readOnce(int timeoutMs) {
    pollfd watched{master_, POLLIN, 0};
    if (poll(&watched, 1, timeoutMs) <= 0) return false;
    char bytes[8192];
    ssize_t count = read(master_, bytes, sizeof bytes);
    if (count <= 0) return false;
    std::string_view received(bytes, static_cast<std::size_t>(count));
    // Noted before the feed, so that queries answered in earlier reads are not answered again.
    int queries = replica.deviceAttributeQueries;
    int geometryQueries = replica.sixelGeometryQueries, kittyQueries = replica.kittyGraphicsQueries;
    output += received;
    replica.feed(received);
    // Searches all the output so far, as the sequence may be split between two reads.
    if (!mouseReportsOffSeen_ && output.find(kMouseReportsOff) != std::string::npos) {
        mouseReportsOffSeen_ = true;
        send(options_.afterMouseReportsOff);
    }
    // In the order the display asks, the device attributes last.
    if (replica.kittyGraphicsQueries > kittyQueries && options_.kittyGraphics) send(*options_.kittyGraphics);
    if (replica.sixelGeometryQueries > geometryQueries && options_.sixelGeometry) send(*options_.sixelGeometry);
    if (replica.deviceAttributeQueries > queries && options_.deviceAttributes) send(*options_.deviceAttributes);
    return true;
}

bool PtyProgram::readUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!readOnce(100) && !status_) {
            int waitStatus = 0;
            if (waitpid(child_, &waitStatus, WNOHANG) == child_) status_ = statusOf(waitStatus);
        }
        // Output may still be waiting in the terminal after the child has ended, so it is drained
        // before the condition is tested a last time.
        if (status_) {
            while (readOnce(0)) {
            }
            return done();
        }
    }
    return true;
}

int PtyProgram::finish() {
    readUntil([this] { return status_.has_value(); });
    // The deadline passed: the child is killed, and the status is then normally 137.
    if (!status_) {
        kill(child_, SIGKILL);
        int waitStatus = 0;
        waitpid(child_, &waitStatus, 0);
        status_ = statusOf(waitStatus);
    }
    return *status_;
}

// Repeats because write may take just part of the bytes; on an error the rest is dropped.
void PtyProgram::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PtyProgram::resize(int columns, int rows, int pixelWidth, int pixelHeight) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(pixelWidth);
    size.ws_ypixel = static_cast<unsigned short>(pixelHeight);
    // The kernel tells the foreground process group of the new size with SIGWINCH.
    ioctl(master_, TIOCSWINSZ, &size);
}

// Under job control child_ is the parent of the job, not the program itself.
void PtyProgram::signal(int number) { kill(child_, number); }

termios PtyProgram::settings() const {
    termios settings{};
    tcgetattr(master_, &settings);
    return settings;
}

// Trailing blanks are cut. In a blank row the search gives npos, and npos + 1 is 0, so the result
// is empty.
std::string rowOf(const TerminalReplica& replica, int row) {
    std::string text;
    for (char32_t character : replica.rowText(row)) text += utf8Of(character);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace nimbra::testing
