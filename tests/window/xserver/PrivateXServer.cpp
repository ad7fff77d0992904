/*
 * Starts Xvfb as a child process and keeps it running for as long as one object lives. start hands
 * the child the write end of a pipe, waits on the read end for the display number, and only then
 * builds the object, whose constructor points DISPLAY at the new server. The destructor ends the
 * child and puts the old DISPLAY back, so servers whose lives overlap must end in reverse order of
 * their start.
 */
#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "support/TestSupport.h"

extern char** environ;

namespace nimbra::testing {

namespace {

// Long enough for a loaded machine to start the server.
constexpr int kStartMilliseconds = 30000;

// The display number the server writes once it is ready, read to its line end.
std::optional<std::string> readDisplayNumber(int descriptor) {
    std::string number;
    for (;;) {
        // The limit holds for the wait before each byte, not for the whole number.
        pollfd ready{descriptor, POLLIN, 0};
        if (poll(&ready, 1, kStartMilliseconds) <= 0) return std::nullopt;
        char c;
        ssize_t got = read(descriptor, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        if (c == '\n') return number.empty() ? std::nullopt : std::optional(number);
        number += c;
    }
}

// Returns only once the child has been reaped; a signal that interrupts waitpid just repeats the
// wait.
void endServer(pid_t pid) {
    kill(pid, SIGTERM);
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::unique_ptr<PrivateXServer> PrivateXServer::start(std::string& why) {
    auto log = std::make_unique<TempDirectory>();
    std::string logPath = (log->path() / "xvfb.log").string();
    int pipe[2];
    if (::pipe(pipe) != 0) {
        why = "cannot make a pipe for the X server";
        return nullptr;
    }
    // Only the read end closes on exec: the child must inherit the write end, whose number it gets
    // after -displayfd.
    fcntl(pipe[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::string descriptor = std::to_string(pipe[1]);
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", descriptor, "-screen", "0", "1280x1024x24",
                                          "-nolisten", "tcp", "-noreset"};
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy still open, the read below would see no end of file if Xvfb exited early, and
    // would wait out its limit.
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        why = "Xvfb cannot be started (install the package xvfb)";
        return nullptr;
    }
    std::optional<std::string> number = readDisplayNumber(pipe[0]);
    close(pipe[0]);
    if (!number) {
        endServer(pid);
        why = "Xvfb did not say which display it took";
        return nullptr;
    }
    return std::unique_ptr<PrivateXServer>(new PrivateXServer(pid, ":" + *number, std::move(log)));
}

PrivateXServer::PrivateXServer(pid_t pid, std::string displayName, std::unique_ptr<TempDirectory> log)
    : pid_(pid), displayName_(std::move(displayName)), log_(std::move(log)) {
    // Stays empty when DISPLAY was unset, which tells the destructor to unset it again.
    if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
    setenv("DISPLAY", displayName_.c_str(), 1);
}

PrivateXServer::~PrivateXServer() {
    endServer(pid_);
    if (oldDisplay_)
        setenv("DISPLAY", oldDisplay_->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace nimbra::testing
