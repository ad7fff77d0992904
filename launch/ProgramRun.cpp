#include "launch/ProgramRun.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "displays/headless/HeadlessDisplay.h"
#include "displays/headless/Script.h"
#include "displays/terminal/TerminalDisplayFactory.h"
#include "host/CommandLineRun.h"
#include "host/PackageFiles.h"
#include "host/ProgramMessages.h"
#include "launch/SharedOptions.h"
#include "launch/WindowModuleLoader.h"

namespace nimbra {

namespace {

constexpr int kUsageStatus = kCommandLineStatus;
constexpr int kInternalErrorStatus = 70;

void localNow(CalendarDate& date, TimeOfDay& time) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    time = {local.tm_hour, local.tm_min, local.tm_sec, 0};
}

// The steps of the script at `path`; false, with the reason, when it cannot be read or
// holds a step that is not one.
bool readScriptSteps(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = withSystemReason("cannot read script " + path, EISDIR);
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = withSystemReason("cannot read script " + path, errno != 0 ? errno : EIO);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseScript(content.str(), steps, error);
}

// The directory the snapshots go to, made when it is missing; false, with the reason,
// when there can be none there (a file stands in its place), so that no run goes on
// only to lose its snapshots.
bool makeSnapshotDirectory(const std::filesystem::path& directory, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(directory, failure);
    if (!failure && !std::filesystem::is_directory(directory, failure))
        failure = std::make_error_code(std::errc::not_a_directory);
    if (failure) error = withSystemReason("cannot keep snapshots in " + directory.string(), failure);
    return !failure;
}

// Enters the user's copy of the sample directory, saying so when it was made now.
bool enterSampleCopy(std::string& error) {
    std::filesystem::path copy;
    bool made = false;
    if (!enterUserSampleCopy(copy, made, error)) return false;
    if (made) reportProblem("made your working directory " + copy.string() + " from the sample directory");
    return true;
}

// Makes the display asked for, or the best one here; `kind` becomes the one made.
std::unique_ptr<Display> chooseDisplay(std::optional<DisplayKind>& kind, std::string& error) {
    if (kind == DisplayKind::terminal) return makeTerminalDisplay(error);
    if (kind == DisplayKind::window) return makeWindowDisplay(error);
    if (graphicalDisplayLikely()) {
        std::string windowError;
        if (std::unique_ptr<Display> window = makeWindowDisplay(windowError)) {
            kind = DisplayKind::window;
            return window;
        }
    }
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        kind = DisplayKind::terminal;
        return makeTerminalDisplay(error);
    }
    error = "no display: no graphical display can be opened and standard input and output are not a terminal";
    return nullptr;
}

}  // namespace

bool programOptions(const CommandLine& commandLine, ProgramOptions& options, std::string& error) {
    options.display = displayKindNamed(commandLine.value("display"));
    options.script = commandLine.value("script");
    options.snapshots = commandLine.value("snapshots");
    options.clock = commandLine.value("clock");
    options.sampleCopy = commandLine.has("sample");
    options.arguments = commandLine.operands;
    if (!options.script.empty()) {
        if (options.display && options.display != DisplayKind::headless) {
            error = "--script runs on the headless display only";
            return false;
        }
        options.display = DisplayKind::headless;
    }
    return true;
}

bool asksForOwnWindow(const std::vector<std::string>& argv) {
    static const ProgramDescription kAnyProgram{.name = "",
                                                .purpose = "",
                                                .operands = "[ARGUMENT]...",
                                                .sharedOptions = kSharedOptions};
    CommandLine commandLine;
    ProgramOptions options;
    std::string error;
    return parseCommandLine(kAnyProgram, argv, commandLine, error) && programOptions(commandLine, options, error) &&
           options.display == DisplayKind::window;
}

namespace {

// Runs the body on a machine shown by `display` and returns the exit status; the reports
// of the run follow once the display has given the terminal back, so that they stay visible.
int runOnMachine(Display& display, DisplayKind kind, const std::filesystem::path& snapshots,
                 CalendarDate date, TimeOfDay time, const CommandLine& commandLine, const ProgramBody& body) {
    int status = 0;
    std::vector<std::string> reports;
    {
        Machine machine(display, std::filesystem::current_path(), date, time);
        machine.displayKind = kind;
        machine.snapshotDirectory = snapshots;
        try {
            body(machine, commandLine);
        } catch (const ProgramEnd& end) {
            status = end.status;
        } catch (const std::exception& failure) {
            machine.reportOnExit(std::string("internal error: ") + failure.what());
            status = kInternalErrorStatus;
        }
        reports = machine.exitReports();
    }
    display.programEnded(status);
    for (const std::string& report : reports) reportProblem(report);
    return status;
}

// The screen run: the script, the working directory, the display, then the body.
int runOnDisplay(const ProgramOptions& options, const CommandLine& commandLine, const ProgramBody& body) {
    CalendarDate date;
    TimeOfDay time;
    localNow(date, time);
    if (!options.clock.empty()) parseClock(options.clock, date, time);

    // The paths of the options count from where the program was started, before --sample
    // moves it; the snapshots go to the working directory it runs in unless one is given.
    std::string error;
    // A script "-" is standard input, read a step at a time as the program asks.
    std::vector<ScriptStep> steps;
    bool stepsFromInput = options.script == kScriptFromInput;
    if (!options.script.empty() && !stepsFromInput && !readScriptSteps(options.script, steps, error)) {
        reportProblem(error);
        return kUsageStatus;
    }
    std::filesystem::path snapshots;
    if (!options.snapshots.empty()) snapshots = std::filesystem::absolute(options.snapshots);
    if (options.display == DisplayKind::headless && !snapshots.empty() && !makeSnapshotDirectory(snapshots, error)) {
        reportProblem(error);
        return kUsageStatus;
    }
    if (options.sampleCopy && !enterSampleCopy(error)) {
        reportProblem(error);
        return kUsageStatus;
    }
    if (snapshots.empty()) snapshots = std::filesystem::current_path();

    std::optional<DisplayKind> kind = options.display;
    std::unique_ptr<Display> display;
    if (kind == DisplayKind::headless) {
        display = std::make_unique<HeadlessDisplay>(std::move(steps), snapshots, stepsFromInput ? STDIN_FILENO : -1);
    } else {
        display = chooseDisplay(kind, error);
        if (!display) {
            reportProblem(error);
            return kUsageStatus;
        }
    }
    return runOnMachine(*display, *kind, kind == DisplayKind::headless ? snapshots : std::filesystem::path{}, date, time,
                        commandLine, body);
}

}  // namespace

int runProgram(const ProgramDescription& program, const std::vector<std::string>& commandLine,
               const ProgramBody& body) {
    CommandLine parsed;
    if (!takeCommandLine(program, commandLine, parsed)) return kUsageStatus;
    ProgramOptions options;
    std::string error;
    if (!programOptions(parsed, options, error)) {
        reportCommandLineProblem(program, error);
        return kUsageStatus;
    }
    if (const OptionRow* job = requestedJob(program, parsed)) return job->job(program, parsed);
    return runOnDisplay(options, parsed, body);
}

}  // namespace nimbra
