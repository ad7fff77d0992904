/*
 * Chooses which shell's completion is printed, and holds the quoting and operand naming that the
 * zsh rules are built with.
 */
#include "host/ShellCompletion.h"

#include "host/BashCompletion.h"
#include "host/ZshCompletion.h"

namespace nimbra {

int printCompletion(const ProgramDescription& program, const CommandLine& commandLine) {
    std::string shell = commandLine.value("completion");
    return printJobText(shell == "zsh" ? zshCompletion(program) : bashCompletion(program), "completion");
}

std::string shellWord(std::string_view text) {
    std::string word = "'";
    // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string operandName(const ProgramDescription& program) {
    std::string name;
    for (char c : program.operands)
        if (c != '[' && c != ']') name += c;
    // Works once the brackets are gone: "[FILE...]" ends in "..." only then.
    if (name.ends_with("...")) name.resize(name.size() - 3);
    return name;
}

}  // namespace nimbra
