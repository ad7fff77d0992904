#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/CommandLine.h"
#include "machine/Machine.h"
#include "plotter/Plotter.h"

namespace nimbra {

// The plotter's whole run on a machine: start-up in its order, then the main menu until
// Quit; with --watch, the watched plot instead of the main menu.
void runZepho(Machine& machine, const CommandLine& commandLine);

// The data file named on the command line: leading blanks dropped and the file name in
// upper case, which the case-blind lookup finds whatever its case on disk. A directory
// in front of it is kept as typed, so that a name with a path still works.
std::string commandLineDataFileName(std::string_view commandLine);

// The credits screen and its wait.
void showCredits(Plotter& plotter);

}  // namespace nimbra
