#pragma once

#include "host/CommandLine.h"

namespace nimbra {

// zepimport's run: the points of every file named (standard input when none is, or for
// "-") into one /L data file, written to --output through a temporary or to standard
// output; each bad row and then the counts on standard error. Exit status 0 when written;
// 1, with nothing written, when an input cannot be read or has no header naming a point,
// or the output cannot be written.
int importPointFiles(const ProgramDescription& program, const CommandLine& commandLine);

}  // namespace nimbra
