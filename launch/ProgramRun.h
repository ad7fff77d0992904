#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "machine/DisplayKind.h"
#include "machine/Machine.h"

namespace nimbra {

// The options of the screen run every program of the package takes, and what is left of
// its command line.
struct ProgramOptions {
    std::optional<DisplayKind> display;  // none to choose
    std::string script;     // input steps for a headless run
    std::string snapshots;  // where snapshots and events.log go
    std::string clock;      // "YYYY-MM-DD HH:MM:SS", the start of the headless clock
    bool sampleCopy = false;             // work in the user's copy of the sample directory
    std::vector<std::string> arguments;  // the operands
};

// The screen run's options from a parsed command line. False, with a message, for options
// that cannot work together.
bool programOptions(const CommandLine& commandLine, ProgramOptions& options, std::string& error);

// Whether a command line of one of the package's programs asks for the window display,
// read with the options every program takes; a command line with others is not one of
// ours.
bool asksForOwnWindow(const std::vector<std::string>& argv);

// The program on its machine, given the parsed command line: its options and operands.
using ProgramBody = std::function<void(Machine&, const CommandLine& commandLine)>;

// The whole run of a program: takes the command line apart by the program's description
// (a message and status 2 when it is wrong), does the job an option asks for (--help,
// --version, the program's own), or makes the display and the machine the options ask
// for and runs `body` on them. Returns the exit status: the program's own, 2 for a bad
// command line, a script that cannot be read or a display that cannot open, 3 for a
// script that ran out while the program waited for input, 70 for an internal error.
int runProgram(const ProgramDescription& program, const std::vector<std::string>& commandLine,
               const ProgramBody& body);

}  // namespace nimbra
