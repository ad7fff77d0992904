#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nimbra::testing {

// The outcome of one scripted run of a real program of the package.
struct ProgramRunResult {
    int status = -1;                     // exit status; -1 when it could not be started
    std::filesystem::path snapshots;     // where the snapshots and events.log were written
    std::string events;                  // events.log
    std::string errors;                  // what the program wrote on standard error
    std::string output;                  // what it wrote on standard output (runPlain only)
};

// How many lines of an event log are exactly `line`.
int eventCount(const std::string& events, const std::string& line);

// The built program `name` (for example "zepho") of the build tree.
std::filesystem::path builtProgram(std::string_view name);

// Runs `program` in `workingDirectory` with `--script=` a file holding `script`,
// `--snapshots=` a fresh directory `snapshots` under the working directory, the clock at
// 1988-03-05 14:07:00, and `arguments` after them; waits for its end.
ProgramRunResult runScripted(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                             std::string_view script, const std::vector<std::string>& arguments = {});

// A scripted run started and not yet waited for, so that a test can act on the running
// program (send it a signal) before it ends. A run never finished is killed.
class ScriptedRun {
public:
    // Starts the program as runScripted does.
    ScriptedRun(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                std::string_view script, const std::vector<std::string>& arguments = {});
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    pid_t process() const { return process_; }
    // Waits for the program's end.
    ProgramRunResult finish();

private:
    pid_t process_ = -1;
    ProgramRunResult result_;
};

// A plain run (exactly `arguments`, standard output and standard error kept in files of
// its own in `workingDirectory`) started and not yet waited for, for a program that runs
// until it is told to end. A run never finished is killed.
class BackgroundRun {
public:
    BackgroundRun(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                  const std::vector<std::string>& arguments);
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    pid_t process() const { return process_; }
    // What the program has written on standard error and standard output so far.
    std::string errorsSoFar() const;
    std::string outputSoFar() const;
    // Waits for the program's end.
    ProgramRunResult finish();

private:
    pid_t process_ = -1;
    std::filesystem::path errors_;
    std::filesystem::path output_;
};

// Runs `program` in `workingDirectory` with exactly `arguments` and standard input from
// `input` (empty unless given); standard output and standard error are kept.
ProgramRunResult runPlain(const std::filesystem::path& program, const std::filesystem::path& workingDirectory,
                          const std::vector<std::string>& arguments, const std::filesystem::path& input = {});

}  // namespace nimbra::testing
