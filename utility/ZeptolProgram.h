#pragma once

#include "host/CommandLine.h"

namespace nimbra {

// The file control utility's command line: the shared options only, no operands.
extern const ProgramDescription kZeptolProgram;

}  // namespace nimbra
