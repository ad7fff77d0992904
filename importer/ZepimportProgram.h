#pragma once

#include "host/CommandLine.h"

namespace nimbra {

// zepimport's command line: the thresholds, the output file, the point files.
extern const ProgramDescription kZepimportProgram;

}  // namespace nimbra
