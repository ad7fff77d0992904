#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/CommandLine.h"

namespace nimbra {

// The shells --completion=SHELL writes a completion for.
inline constexpr std::array<std::string_view, 2> kCompletionShells{"bash", "zsh"};

// The job of --completion=SHELL: the program's completion for that shell, made from the
// same option rows as its usage, on standard output; status 0, or 1 when it cannot all be
// written. The build installs what it prints, so the completion cannot drift from the
// options.
int printCompletion(const ProgramDescription& program, const CommandLine& commandLine);

// The row of --completion=SHELL, which every program's parser takes; hidden, as it is the
// build's and not the user's.
inline constexpr OptionRow kCompletionOption{.name = "completion",
                                             .valueName = "SHELL",
                                             .description = "print the program's completion for SHELL and exit",
                                             .expected = "bash or zsh",
                                             .job = printCompletion,
                                             .overridesOthers = true,
                                             .choices = kCompletionShells,
                                             .hidden = true};

// A text as one word of shell code, in single quotes.
std::string shellWord(std::string_view text);

// The operands' name for a message: "DATAFILE" for "[DATAFILE]", "FILE.csv" for
// "[FILE.csv]...".
std::string operandName(const ProgramDescription& program);

}  // namespace nimbra
