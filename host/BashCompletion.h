#pragma once

#include <string>

#include "host/CommandLine.h"

namespace nimbra {

// The bash completion of the program's command line, a script for
// share/bash-completion/completions/NAME: its options (flags with a blank after them,
// "--name=" without), each option's choices or file or directory names, and the operands'
// file names (those matching `operandFiles` in any case, and directories). Values are
// completed whether or not COMP_WORDBREAKS splits words at "=" and ":".
std::string bashCompletion(const ProgramDescription& program);

}  // namespace nimbra
