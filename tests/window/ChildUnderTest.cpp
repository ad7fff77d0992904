/*
 * Runs a program in a forked child whose output comes back through a pipe, so that a test can read
 * it line by line under a time limit. The constructor leaves the reading end in output_; readLine
 * moves bytes from there into buffered_ and cuts lines off its front. waitForExit uses readLine to
 * drain the pipe to its end before it collects the status, and reaped_ tells the destructor
 * whether there is still a process to kill.
 */
#include "ChildUnderTest.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace nimbra::testing {

namespace {
using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit: a deadline 5 ms past gives 0,
// which only checks.
int millisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

ChildUnderTest::ChildUnderTest(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                               ErrorOutput errors, const std::filesystem::path& workingDirectory) {
    int pipeEnds[2];
    // O_CLOEXEC closes both original ends when the program starts; the copies made by dup2 do not
    // carry the flag and stay open. After an early return readLine gives no value at once, since
    // outputEnded_ starts as true.
    if (argv.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(pipeEnds[1], STDOUT_FILENO);
        if (errors == ErrorOutput::withOutput) dup2(pipeEnds[1], STDERR_FILENO);
        // Done before execv, so a relative argv[0] is looked up from the new folder.
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(127);
        // putenv keeps the pointer itself, so the strings must live until execv has copied them.
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> arguments;
        for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        // _exit skips the exit handlers and stream buffers inherited from the test. The parent
        // still sees started() as true and gets 127 from waitForExit.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        return;
    }
    output_ = pipeEnds[0];
    outputEnded_ = false;
}

ChildUnderTest::~ChildUnderTest() {
    // A collected process id may already belong to another process, so it must not be killed.
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildUnderTest::readLine(int guardSeconds) {
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(guardSeconds);
    for (;;) {
        // One read can bring several lines: from "a\nb\n" this call returns "a" and the next finds
        // "b" here without polling.
        std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        if (outputEnded_) return std::nullopt;
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, millisecondsLeft(deadline)) <= 0) return std::nullopt;
        char chunk[256];
        ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) {
            outputEnded_ = true;
            return std::nullopt;
        }
        buffered_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::optional<int> ChildUnderTest::waitForExit(int guardSeconds) {
    if (pid_ <= 0 || reaped_) return std::nullopt;
    // The output closes when the program ends: wait for that, then collect the status.
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(guardSeconds);
    while (!outputEnded_ && Clock::now() < deadline) readLine(1);
    if (!outputEnded_) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
    // Set for a program killed by a signal too, as its status is collected all the same; a second
    // call gives no value.
    reaped_ = true;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace nimbra::testing
