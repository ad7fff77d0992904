#include "host/ZshCompletion.h"

#include <cctype>

#include "host/ShellCompletion.h"

namespace nimbra {

namespace {

// The first clause of a description ("show the screens in a window, ..., or nowhere
// (headless)"), with what _arguments would read as the end of it escaped.
std::string explanation(std::string_view description) {
    std::string_view clause = description.substr(0, description.find(';'));
    std::string out;
    for (char c : clause) {
        if (c == '[' || c == ']' || c == '\\' || c == ':') out += '\\';
        out += c;
    }
    return out;
}

std::string valueAction(const OptionRow& row) {
    if (!row.choices.empty()) {
        std::string words;
        for (std::string_view choice : row.choices) {
            if (!words.empty()) words += ' ';
            for (char c : choice) {
                if (c == ' ' || c == '(' || c == ')' || c == '\\' || c == ':') words += '\\';
                words += c;
            }
        }
        return "(" + words + ")";
    }
    switch (row.completes) {
        case ValueCompletion::files: return "_files";
        case ValueCompletion::directories: return "_files -/";
        case ValueCompletion::nothing: break;
    }
    return " ";
}

// The option's rule for `_arguments` in its long form or, with `letter`, in its letter form
// ("-o+" takes its value in the same word or the next), the two excluding each other.
std::string optionRule(const OptionRow& row, bool letter) {
    std::string longForm = "--" + std::string(row.name);
    std::string letterForm = "-" + std::string(1, row.letter);
    std::string spec;
    if (row.overridesOthers)
        spec = "(- *)";  // a job that wins over the others leaves nothing else to complete
    else if (row.letter != '\0')
        spec = "(" + letterForm + " " + longForm + ")";
    if (letter)
        spec += letterForm + (row.valueName.empty() ? "" : "+");
    else
        spec += longForm + (row.valueName.empty() ? "" : "=");
    spec += "[" + explanation(row.description) + "]";
    if (!row.valueName.empty()) spec += ":" + std::string(row.valueName) + ":" + valueAction(row);
    return spec;
}

std::string operandRule(const ProgramDescription& program) {
    std::string files = "_files";
    if (!program.operandFiles.empty()) {
        std::string pattern;
        for (char c : program.operandFiles) pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        files += " -g \"(#i)" + pattern + "\"";
    }
    return "*:" + operandName(program) + ":" + files;
}

}  // namespace

std::string zshCompletion(const ProgramDescription& program) {
    std::string name(program.name);
    std::string out = "#compdef " + name + "\n# zsh completion for " + name + ", written by \"" + name +
                      " --completion=zsh\" from the option rows\n# behind its --help.\n_arguments -S";
    for (const OptionRow* row : shownOptions(program)) {
        out += " \\\n  " + shellWord(optionRule(*row, false));
        if (row->letter != '\0') out += " \\\n  " + shellWord(optionRule(*row, true));
    }
    if (!program.operands.empty()) out += " \\\n  " + shellWord(operandRule(program));
    return out + "\n";
}

}  // namespace nimbra
