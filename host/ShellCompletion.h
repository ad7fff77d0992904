#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/CommandLine.h"

namespace nimbra {

// The shells --completion=SHELL writes a completion for.
inline constexpr std::array<std::string_view, 2> kCompletionShells{"bash", "zsh"};

// The job of --completion=SHELL: the program's completion for that shell, made from the
// same option rows as its usage, on standard output; status 0. The build installs what it
// prints, so the completion cannot drift from the options.
int printCompletion(const ProgramDescription& program, const CommandLine& commandLine);

// A text as one word of shell code, in single quotes.
std::string shellWord(std::string_view text);

// The operands' name for a message: "DATAFILE" for "[DATAFILE]", "FILE" for "FILE...".
std::string operandName(const ProgramDescription& program);

}  // namespace nimbra
