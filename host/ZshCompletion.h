#pragma once

#include <string>

#include "host/CommandLine.h"

namespace nimbra {

// The zsh completion of the program's command line, a `#compdef` file _NAME for zsh's
// completion system: one `_arguments` option rule per option, with its description,
// its value's name and its choices or file or directory names, and one for the operands.
std::string zshCompletion(const ProgramDescription& program);

}  // namespace nimbra
