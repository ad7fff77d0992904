#pragma once

#include <string>
#include <vector>

#include "host/CommandLine.h"

namespace nimbra {

// The exit status of a command line that cannot be taken apart.
inline constexpr int kCommandLineStatus = 2;

// Names the program in its messages from now on and takes the command line apart by its
// description. False, with the problem and the hint to --help on standard error, when the
// command line is wrong.
bool takeCommandLine(const ProgramDescription& program, const std::vector<std::string>& arguments,
                     CommandLine& commandLine);

// The whole run of a program that has no screens: the job an option asks for (--help,
// --version), otherwise `mainJob`, with the command line taken apart; returns its exit
// status, or kCommandLineStatus for a wrong command line.
int runCommandLineJobs(const ProgramDescription& program, const std::vector<std::string>& arguments,
                       OptionJob mainJob);

}  // namespace nimbra
