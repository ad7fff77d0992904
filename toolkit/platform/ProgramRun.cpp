/*
 * Runs a program body from its command line: the options are split from the arguments, the clock
 * is settled, a display is made, and a Machine built on that display is handed to the body. Bad
 * options, a bad clock, an unreadable or malformed script and a display that cannot be made each
 * print a message and return 2 before the body starts. The display is created outside the
 * machine's scope, so it outlives the machine and learns the final status once the machine is
 * gone.
 */
#include "ProgramRun.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "DisplayFactories.h"
#include "headless/HeadlessDisplay.h"
#include "headless/Script.h"

namespace nimbra {

namespace {

// Matches only the full `--name=` form and leaves `value` alone otherwise: `--clock` without the
// equals sign is not taken here and ends up among the program's own arguments.
bool takeOption(const std::string& argument, std::string_view name, std::string& value) {
    std::string prefix = "--" + std::string(name) + "=";
    if (argument.rfind(prefix, 0) != 0) return false;
    value = argument.substr(prefix.size());
    return true;
}

bool parseClock(const std::string& text, CalendarDate& date, TimeOfDay& time) {
    int year, month, day, hour, minute, second;
    char tail;
    // The closing %c catches anything left after the seconds: "2001-02-03 04:05:06" converts six
    // fields, while the same text with an "x" behind it converts seven and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || year < 1980 || year > 2107)
        return false;
    // Both results are written only after the checks have passed, so a refused text leaves the
    // caller's values as they were.
    date = {year, month, day};
    time = {hour, minute, second, 0};
    return true;
}

void localNow(CalendarDate& date, TimeOfDay& time) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    time = {local.tm_hour, local.tm_min, local.tm_sec, 0};
}

// No value means the file could not be opened; an empty file gives an empty string instead.
std::optional<std::string> readScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Makes the display asked for, or the best one here; `name` becomes the one made.
std::unique_ptr<Display> chooseDisplay(std::string& name, std::string& error) {
    if (name == "terminal") return makeTerminalDisplay(error);
    if (name == "window") return makeWindowDisplay(error);
    // When no display was named, a window that fails to open is no error: its message is dropped
    // and the terminal is tried next. A display asked for by name has no such fallback.
    if (graphicalDisplayLikely()) {
        std::string windowError;
        if (std::unique_ptr<Display> window = makeWindowDisplay(windowError)) {
            name = "window";
            return window;
        }
    }
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        name = "terminal";
        return makeTerminalDisplay(error);
    }
    error = "no display: no graphical display can be opened and standard input and output are not a terminal";
    return nullptr;
}

}  // namespace

bool parseProgramOptions(const std::vector<std::string>& commandLine, ProgramOptions& options, std::string& error) {
    for (std::size_t i = 1; i < commandLine.size(); ++i) {
        const std::string& argument = commandLine[i];
        std::string value;
        if (takeOption(argument, "display", value)) {
            if (value != "headless" && value != "terminal" && value != "window") {
                error = "unknown display '" + value + "' (headless, terminal or window)";
                return false;
            }
            options.display = value;
        } else if (takeOption(argument, "script", value)) {
            options.script = value;
        } else if (takeOption(argument, "snapshots", value)) {
            options.snapshots = value;
        } else if (takeOption(argument, "clock", value)) {
            options.clock = value;
        } else {
            options.arguments.push_back(argument);
        }
    }
    // Tested after the loop so that --script and --display may come in either order. A script
    // alone selects the headless display, and `--script=` with nothing behind it counts as no
    // script.
    if (!options.script.empty()) {
        if (!options.display.empty() && options.display != "headless") {
            error = "--script runs on the headless display only";
            return false;
        }
        options.display = "headless";
    }
    return true;
}

int runProgram(const std::vector<std::string>& commandLine, const ProgramBody& body) {
    ProgramOptions options;
    std::string error;
    if (!parseProgramOptions(commandLine, options, error)) {
        std::cerr << error << "\n";
        return 2;
    }

    CalendarDate date;
    TimeOfDay time;
    localNow(date, time);
    if (!options.clock.empty() && !parseClock(options.clock, date, time)) {
        std::cerr << "--clock wants \"YYYY-MM-DD HH:MM:SS\", not '" << options.clock << "'\n";
        return 2;
    }

    std::unique_ptr<Display> display;
    std::filesystem::path snapshots;
    if (options.display == "headless") {
        std::vector<ScriptStep> steps;
        if (!options.script.empty()) {
            std::optional<std::string> script = readScript(options.script);
            if (!script) {
                std::cerr << "cannot read script " << options.script << "\n";
                return 2;
            }
            if (!parseScript(*script, steps, error)) {
                std::cerr << error << "\n";
                return 2;
            }
        }
        // Made absolute before the body runs, so that the path keeps naming the same folder if the
        // working directory changes later.
        snapshots = std::filesystem::absolute(options.snapshots.empty() ? std::filesystem::current_path()
                                                                         : std::filesystem::path(options.snapshots));
        std::error_code ignored;
        std::filesystem::create_directories(snapshots, ignored);
        display = std::make_unique<HeadlessDisplay>(std::move(steps), snapshots);
    } else {
        display = chooseDisplay(options.display, error);
        if (!display) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    int status = 0;
    std::string internalError;
    {
        Machine machine(*display, std::filesystem::current_path(), date, time);
        // By now this is the display really made: chooseDisplay has filled in the name when none
        // was asked for.
        machine.displayKind = options.display;
        machine.snapshotDirectory = snapshots;
        try {
            body(machine, options.arguments);
        } catch (const ProgramEnd& end) {
            // The body can end the program from any call depth by throwing ProgramEnd; returning
            // normally leaves the status at 0.
            status = end.status;
        } catch (const std::exception& failure) {
            internalError = failure.what();
            status = 70;
        }
    }
    display->programEnded(status);
    // Reported once the display has given the terminal back, so that it stays visible.
    if (!internalError.empty()) std::cerr << "internal error: " << internalError << "\n";
    return status;
}

}  // namespace nimbra
