/*
 * Runs completion scripts in real shells and collects what they offer. completeWithBash splits the
 * line as bash would, hands script, line and words to a small harness, and sorts the harness's
 * tagged output lines into offered words and compopt calls. zshOptionRules sources a zsh script
 * with _arguments replaced by a function that prints what it is given.
 */
#include "CompletionRun.h"

#include <sstream>

#include "Shell.h"

namespace nimbra::testing {

namespace {

// Sources the completion file, sets the completion variables from the arguments (the
// line, then its words) and calls the function `complete` names for the command.
constexpr const char* kBashHarness = R"sh(source "$1" || exit 9
compopt() { printf 'compopt %s\n' "$*"; }
COMP_LINE=$2
COMP_POINT=${#COMP_LINE}
shift 2
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
read -r _ _ function _ <<<"$(complete -p "$1")"
"$function"
printf 'word %s\n' "${COMPREPLY[@]}"
)sh";

// Under the default breaks a run of '=' and ':' is a word of its own: "p --a=b" gives p, --a, =
// and b. The last word is the one being completed, and it is empty after a trailing blank.
std::vector<std::string> bashWords(const std::string& line, WordBreaks breaks) {
    std::vector<std::string> words{""};
    bool inBreaks = false;
    for (char c : line) {
        bool isBreak = breaks == WordBreaks::bashDefault && (c == '=' || c == ':');
        if (c == ' ') {
            // Several blanks in a row open just one new word.
            if (!words.back().empty()) words.emplace_back();
            inBreaks = false;
        } else if (isBreak != inBreaks && !words.back().empty()) {
            words.emplace_back(1, c);
            inBreaks = isBreak;
        } else {
            words.back() += c;
            inBreaks = isBreak;
        }
    }
    return words;
}

}  // namespace

BashCompletionResult completeWithBash(const std::filesystem::path& script, const std::string& line,
                                      const std::filesystem::path& directory, WordBreaks breaks) {
    // After -c and its script, "harness" becomes $0, the completion file $1 and the line $2; the
    // words follow, and the harness shifts the first two away to reach them.
    std::string command = "cd " + shellQuoted(directory.string()) + " && bash --norc --noprofile -c " +
                          shellQuoted(kBashHarness) + " harness " + shellQuoted(script.string()) + " " +
                          shellQuoted(line);
    for (const std::string& word : bashWords(line, breaks)) command += " " + shellQuoted(word);
    // Error text joins the output here, and lines without one of the two tags are passed over
    // below.
    ShellOutcome outcome = runShell(command + " 2>&1");
    BashCompletionResult result;
    result.status = outcome.status;
    std::istringstream lines(outcome.output);
    for (std::string text; std::getline(lines, text);) {
        // With no offers printf still prints its format once, a bare "word " of five characters,
        // which must not count as an empty offer.
        if (text.rfind("word ", 0) == 0 && text.size() > 5) result.words.insert(text.substr(5));
        if (text.rfind("compopt ", 0) == 0) result.compopt.push_back(text.substr(8));
    }
    return result;
}

std::vector<std::string> zshOptionRules(const std::filesystem::path& script) {
    // The script's path arrives as $0, and -f keeps the user's startup files out.
    ShellOutcome outcome = runShell("zsh -f -c " + shellQuoted("_arguments() { print -rl -- \"$@\" }; source \"$0\"") +
                                    " " + shellQuoted(script.string()));
    std::vector<std::string> optionRules;
    // A failed run gives an empty list.
    if (outcome.status != 0) return optionRules;
    std::istringstream lines(outcome.output);
    for (std::string text; std::getline(lines, text);) optionRules.push_back(text);
    return optionRules;
}

}  // namespace nimbra::testing
