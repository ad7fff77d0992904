#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace nimbra::testing {

// What a bash completion offered for a command line: its words, and the options it asked
// of `compopt` ("-o nospace"), which only works inside a real completion and so is
// recorded instead.
struct BashCompletionResult {
    int status = -1;
    std::set<std::string> words;
    std::vector<std::string> compopt;
};

// How bash splits a line into COMP_WORDS: at blanks, and around "=" and ":" unless
// COMP_WORDBREAKS lacks them.
enum class WordBreaks { bashDefault, blanksOnly };

// Runs the completion that `script` (a bash completion file) sets up for the command
// line `line`, the cursor at its end, in `directory`.
BashCompletionResult completeWithBash(const std::filesystem::path& script, const std::string& line,
                                      const std::filesystem::path& directory,
                                      WordBreaks breaks = WordBreaks::bashDefault);

// The option rules a zsh completion file (a `#compdef` file) hands to `_arguments`, one
// a line; empty when zsh could not run it.
std::vector<std::string> zshOptionRules(const std::filesystem::path& script);

}  // namespace nimbra::testing
