#pragma once

#include "host/CommandLine.h"

namespace nimbra {

// The configuration program's command line: the shared options only, no operands.
extern const ProgramDescription kZepsetupProgram;

}  // namespace nimbra
