/*
 * Runs programs as child processes with their standard streams redirected to files, and gathers
 * exit status and file contents into a ProgramRunResult. Each kind of run goes through
 * spawnProgram and waitForProgram; ScriptedRun and BackgroundRun keep the pid between the two, so
 * that a test can act on the live process, while runScripted and runPlain do both at once. The
 * files are read for the result after the wait, when the program has finished writing. In the two
 * classes a positive process_ means a child that is still to be reaped.
 */
#include "ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "TestSupport.h"

extern char** environ;

namespace nimbra::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kClock = "--clock=1988-03-05 14:07:00";

// Starts the program with its standard input from `input` (empty unless given), its
// standard error in `errors` and, unless `output` is empty, its standard output in
// `output`; -1 when it could not be started.
pid_t spawnProgram(const fs::path& program, const fs::path& workingDirectory, const std::vector<std::string>& arguments,
                   const fs::path& errors, const fs::path& output = {}, const fs::path& input = {}) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers lead into the strings of argv, which therefore must not change or go before
    // posix_spawn has returned.
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added, so relative paths in the redirections below are taken
    // from workingDirectory.
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // With no output file the child shares the standard output of the test itself.
    if (!output.empty()) posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    int started = posix_spawn(&child, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than setting errno, and child holds a pid only
    // when that number is 0.
    return started == 0 ? child : -1;
}

// The exit status of a started program, or 128 + the signal that ended it.
int waitForProgram(pid_t child) {
    int status = 0;
    // The check for a failed start must come first: waitpid with -1 would wait for whichever child
    // ends next.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    // A program killed by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int spawnAndWait(const fs::path& program, const fs::path& workingDirectory, const std::vector<std::string>& arguments,
                 const fs::path& errors, const fs::path& output = {}, const fs::path& input = {}) {
    return waitForProgram(spawnProgram(program, workingDirectory, arguments, errors, output, input));
}

}  // namespace

int eventCount(const std::string& events, const std::string& line) {
    int count = 0;
    std::size_t at = 0;
    std::string wanted = line + "\n";
    while ((at = events.find(wanted, at)) != std::string::npos) {
        // A match counts only at the start of a line. In "ab\nb\n" the line "b" is found at 1,
        // after 'a', and passed over, then at 3, after a line break, and counted: 1. A last line
        // without its line break is not counted.
        if (at == 0 || events[at - 1] == '\n') ++count;
        at += wanted.size();
    }
    return count;
}

fs::path builtProgram(std::string_view name) { return fs::path(NIMBRA_BINARY_DIR) / "bin" / std::string(name); }

ScriptedRun::ScriptedRun(const fs::path& program, const fs::path& workingDirectory, std::string_view script,
                         const std::vector<std::string>& arguments) {
    result_.snapshots = workingDirectory / "snapshots";
    // The directory has to be there before the script is written into it and before the child
    // opens stderr.txt in it.
    fs::create_directories(result_.snapshots);
    fs::path scriptFile = result_.snapshots / "steps.script";
    std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << script;
    std::vector<std::string> all{"--script=" + scriptFile.string(), "--snapshots=" + result_.snapshots.string(), kClock};
    all.insert(all.end(), arguments.begin(), arguments.end());
    process_ = spawnProgram(program, workingDirectory, all, result_.snapshots / "stderr.txt");
}

ScriptedRun::~ScriptedRun() {
    // Without the wait after the kill, the child would stay behind as a zombie.
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitForProgram(process_);
    }
}

ProgramRunResult ScriptedRun::finish() {
    result_.status = waitForProgram(process_);
    // Forgetting the pid keeps the destructor from signalling a number that the system may have
    // given to another process. A second call of finish would report status -1.
    process_ = -1;
    result_.events = readFile(result_.snapshots / "events.log");
    result_.errors = readFile(result_.snapshots / "stderr.txt");
    return result_;
}

ProgramRunResult runScripted(const fs::path& program, const fs::path& workingDirectory, std::string_view script,
                             const std::vector<std::string>& arguments) {
    // The temporary lives until finish has returned its copy of the result, so its destructor
    // finds nothing left to kill.
    return ScriptedRun(program, workingDirectory, script, arguments).finish();
}

BackgroundRun::BackgroundRun(const fs::path& program, const fs::path& workingDirectory,
                             const std::vector<std::string>& arguments) {
    // The pid sets test processes apart and the counter sets runs within one process apart, so
    // runs sharing a working directory keep separate files.
    static int runs = 0;
    std::string name = ".background-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
    errors_ = workingDirectory / (name + "-stderr.txt");
    output_ = workingDirectory / (name + "-stdout.txt");
    process_ = spawnProgram(program, workingDirectory, arguments, errors_, output_);
}

BackgroundRun::~BackgroundRun() {
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitForProgram(process_);
    }
    // The files go with the object, so errorsSoFar and outputSoFar have something to read until
    // then, even after finish.
    fs::remove(errors_);
    fs::remove(output_);
}

std::string BackgroundRun::errorsSoFar() const { return readFile(errors_); }
std::string BackgroundRun::outputSoFar() const { return readFile(output_); }

ProgramRunResult BackgroundRun::finish() {
    ProgramRunResult result;
    result.status = waitForProgram(process_);
    process_ = -1;
    result.errors = readFile(errors_);
    result.output = readFile(output_);
    return result;
}

ProgramRunResult runPlain(const fs::path& program, const fs::path& workingDirectory,
                          const std::vector<std::string>& arguments, const fs::path& input) {
    ProgramRunResult result;
    // These names are fixed, unlike those of BackgroundRun, so runs in the same directory must
    // follow one another.
    fs::path errors = workingDirectory / ".stderr.txt";
    fs::path output = workingDirectory / ".stdout.txt";
    result.status = spawnAndWait(program, workingDirectory, arguments, errors, output, input);
    result.errors = readFile(errors);
    result.output = readFile(output);
    fs::remove(errors);
    fs::remove(output);
    return result;
}

}  // namespace nimbra::testing
