#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbra::testing {

enum class ErrorOutput { separate, withOutput };

// A program the test starts and talks to: its standard output (with its standard
// error, if asked) is read line by line, its standard input is /dev/null. Every wait has a guard so that a program that
// hangs fails the test instead of stopping it; the program is killed if still
// running when the object goes.
class ChildUnderTest {
public:
    // Starts argv with `environment` ("NAME=value") added to the test's own, in
    // `workingDirectory` when one is given, else in the test's own.
    ChildUnderTest(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   ErrorOutput errors = ErrorOutput::separate, const std::filesystem::path& workingDirectory = {});
    ~ChildUnderTest();
    ChildUnderTest(const ChildUnderTest&) = delete;
    ChildUnderTest& operator=(const ChildUnderTest&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The next line of output; no value when the output ends or the guard passes.
    std::optional<std::string> readLine(int guardSeconds);
    // The exit status once its output has ended (lines not read are dropped); no value
    // when it has not ended within the guard or was killed by a signal.
    std::optional<int> waitForExit(int guardSeconds);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    bool outputEnded_ = true;
    bool reaped_ = false;
};

}  // namespace nimbra::testing
