#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Machine.h"

namespace nimbra {

// The options every program of the package takes, and what is left of its command line.
struct ProgramOptions {
    std::string display;    // headless, terminal, window; empty to choose
    std::string script;     // input steps for a headless run
    std::string snapshots;  // where snapshots and events.log go
    std::string clock;      // "YYYY-MM-DD HH:MM:SS", the start of the headless clock
    std::vector<std::string> arguments;  // everything that is not one of the options
};

// Takes the package's options out of a command line. False, with a message, when an
// option is malformed.
bool parseProgramOptions(const std::vector<std::string>& commandLine, ProgramOptions& options, std::string& error);

using ProgramBody = std::function<void(Machine&, const std::vector<std::string>& arguments)>;

// Makes the display and the machine the options ask for, runs `body` on them, and
// returns the exit status: the program's own, 2 for bad options or a display that
// cannot open, 3 for a script that ran out while the program waited for input.
int runProgram(const std::vector<std::string>& commandLine, const ProgramBody& body);

}  // namespace nimbra
