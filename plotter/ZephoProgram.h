#pragma once

#include "host/CommandLine.h"

namespace nimbra {

// The plotter's command line: its options, usage and manual-page facts.
extern const ProgramDescription kZephoProgram;

}  // namespace nimbra
