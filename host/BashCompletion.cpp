/*
 * Builds a bash completion script as one string. A single pass over the shown options gathers the
 * words to offer, the test for letters awaiting a value, and a case branch for each value that can
 * be completed. These are then set between fixed pieces of script, whose order matters because an
 * `if` or `case` opened in one piece is closed in a later one. The finished function completes an
 * option's value, an option's name or an operand, tried in that order.
 */
#include "host/BashCompletion.h"

#include <cctype>

#include "host/ShellCompletion.h"

namespace nimbra {

namespace {

// The script's opening: the typed argument, the word before it, and whether a lone "--"
// ended the options.
constexpr std::string_view kOpening = R"(    local word=${COMP_WORDS[COMP_CWORD]} typed=${COMP_LINE:0:COMP_POINT} previous= ended= i
    local option= value= head= before= replaced
    local -a found=()
    typed=${typed##*[[:space:]]}
    ((COMP_CWORD > 1)) && previous=${COMP_WORDS[COMP_CWORD - 1]}
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && ended=1
    done
    if [[ -z $ended && $typed == --*=* ]]; then
        # An option's value. bash replaces only what follows the last of its word breaks
        # ("=" and ":" among them), so that much of each match is left off.
        option=${typed%%=*} value=${typed#*=} head=${typed%%=*}= replaced=$word
        [[ $word == *[!=:]* ]] || replaced=
        before=${typed%"$replaced"}
)";

// After the value's matches: each as bash is to put it in place of its word.
constexpr std::string_view kValueEnd = R"(        esac
        for i in "${!found[@]}"; do
            found[i]=$head${found[i]}
            found[i]=${found[i]#"$before"}
        done
        COMPREPLY=("${found[@]}")
    elif [[ -z $ended && $word == -* ]]; then
)";

// Characters other than letters and digits become underscores: "my-tool" gives "_nimbra_my_tool".
std::string functionName(std::string_view program) {
    std::string name = "_nimbra_";
    for (char c : program) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::string letterForm(const OptionRow& row) { return "-" + std::string(1, row.letter); }

// A file name pattern that matches in any case: "*.DAT" becomes "*.[Dd][Aa][Tt]".
std::string anyCase(std::string_view pattern) {
    std::string out;
    for (char c : pattern) {
        unsigned char letter = static_cast<unsigned char>(c);
        if (std::isalpha(letter))
            out += std::string("[") + static_cast<char>(std::toupper(letter)) + static_cast<char>(std::tolower(letter)) + "]";
        else
            out += c;
    }
    return out;
}

// The compgen line that finds the matches of an option's value, or "" when there are none
// to offer.
std::string valueMatches(const OptionRow& row) {
    // A list of choices takes precedence over `completes`. shellWord makes the joined list a
    // single argument for -W, and the "--" keeps a value that starts with a dash from being read
    // as an option of compgen.
    if (!row.choices.empty()) {
        std::string words;
        for (std::string_view choice : row.choices) words += (words.empty() ? "" : " ") + std::string(choice);
        return "mapfile -t found < <(compgen -W " + shellWord(words) + " -- \"$value\")";
    }
    switch (row.completes) {
        case ValueCompletion::files: return "compopt -o filenames; mapfile -t found < <(compgen -f -- \"$value\")";
        case ValueCompletion::directories:
            return "compopt -o filenames; mapfile -t found < <(compgen -d -- \"$value\")";
        case ValueCompletion::nothing: break;
    }
    return "";
}

std::string operandMatches(const ProgramDescription& program) {
    if (program.operands.empty()) return "COMPREPLY=()";
    // -X drops the names its pattern matches, and the leading "!" turns that round, so only
    // matching files stay. That filter removes directories too, hence the second compgen, which
    // lets the user still descend into them.
    std::string files = program.operandFiles.empty()
                            ? "compgen -f -- \"$word\""
                            : "compgen -f -X " + shellWord("!" + anyCase(program.operandFiles)) + " -- \"$word\"; " +
                                  "compgen -d -- \"$word\"";
    return "compopt -o filenames\n        mapfile -t COMPREPLY < <(" + files + ")";
}

}  // namespace

std::string bashCompletion(const ProgramDescription& program) {
    std::string name(program.name);
    std::string function = functionName(program.name);
    std::string options;  // every option as it is offered
    std::string letters;  // the test for a letter that takes its value as the next word
    std::string branches;
    for (const OptionRow* row : shownOptions(program)) {
        options += (options.empty() ? "--" : " --") + std::string(row->name) + (row->valueName.empty() ? "" : "=");
        if (row->letter != '\0') options += " " + letterForm(*row);
        if (row->valueName.empty()) continue;
        // Recorded before the check for matches, so that the word after such a letter counts as
        // its value even when nothing can be offered for it. Otherwise operand file names would be
        // suggested there.
        if (row->letter != '\0')
            letters += (letters.empty() ? "" : " || ") + std::string("$previous == ") + letterForm(*row);
        std::string matches = valueMatches(*row);
        if (matches.empty()) continue;
        std::string patterns = "--" + std::string(row->name);
        if (row->letter != '\0') patterns += " | " + letterForm(*row);
        // A row named "mode" with the letter m gives the branch "--mode | -m) ... ;;", so both
        // spellings share one way of completing.
        branches += "        " + patterns + ") " + matches + " ;;\n";
    }

    std::string out = "# bash completion for " + name + ", written by \"" + name +
                      " --completion=bash\" from the option rows\n# behind its --help.\n" + function + "() {\n";
    out += kOpening;
    // Continues the `if` left open by kOpening, so it must come before the "fi" below. With no
    // letters it is left out, since an empty test would be a syntax error. `head` and `before`
    // stay empty here, so matches are offered unchanged.
    if (!letters.empty()) out += "    elif [[ -z $ended && ( " + letters + " ) ]]; then\n        option=$previous value=$word\n";
    out += "    fi\n    if [[ -n $option ]]; then\n        case $option in\n" + branches;
    // For "--mode=fa" matching "fast", the full text is "--mode=fast". If bash split at "=", its
    // word is "fa", `before` is "--mode=" and "fast" is offered; if not, `before` is empty and the
    // full text is offered.
    out += kValueEnd;
    out += "        mapfile -t COMPREPLY < <(compgen -W " + shellWord(options) + " -- \"$word\")\n";
    // A lone match ending in "=" still needs its value, so bash must not put a blank after it.
    out += "        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace\n";
    // Words after a lone "--" end up here even when they start with a dash, because the option
    // tests require `ended` to be empty.
    out += "    else\n        " + operandMatches(program) + "\n    fi\n}\n";
    out += "complete -F " + function + " " + name + "\n";
    return out;
}

}  // namespace nimbra
