#include "host/CommandLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <optional>

#include "host/ProgramMessages.h"

namespace nimbra {

namespace {

constexpr std::size_t kUsageWidth = 79;
constexpr std::size_t kTermGap = 2;
constexpr std::string_view kIndent = "  ";

// The program's own rows first, then the shared ones.
std::array<std::span<const OptionRow>, 2> rowTables(const ProgramDescription& program) {
    return {program.options, program.sharedOptions};
}

const OptionRow* findRow(const ProgramDescription& program, std::string_view name) {
    for (std::span<const OptionRow> rows : rowTables(program))
        for (const OptionRow& row : rows)
            if (row.name == name) return &row;
    return nullptr;
}

std::string optionForm(const OptionRow& row) {
    std::string form = "--" + std::string(row.name);
    if (!row.valueName.empty()) form += "=" + std::string(row.valueName);
    return form;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

const OptionRow* findLetterRow(const ProgramDescription& program, char letter) {
    for (std::span<const OptionRow> rows : rowTables(program))
        for (const OptionRow& row : rows)
            if (row.letter != '\0' && row.letter == letter) return &row;
    return nullptr;
}

// How the usage names an option: "--NAME=VALUE", after "-X, " when it has a letter.
std::string usageForm(const OptionRow& row) {
    std::string form = optionForm(row);
    if (row.letter != '\0') form = "-" + std::string(1, row.letter) + ", " + form;
    return form;
}

// Takes the option argument at `at` into the command line: "--NAME", "--NAME=VALUE",
// or for an option with a letter "-X", "-X VALUE" (the value the next argument, which
// `at` then moves to) or "-XVALUE".
bool takeOption(const ProgramDescription& program, const std::vector<std::string>& arguments, std::size_t& at,
                CommandLine& commandLine, std::string& error) {
    const std::string& argument = arguments[at];
    const OptionRow* row = nullptr;
    std::string_view given;  // the option as given, for the messages
    std::optional<std::string> value;
    std::string form;  // how the messages show it with its value
    if (argument.starts_with("--")) {
        std::size_t equals = argument.find('=');
        given = std::string_view(argument).substr(0, equals);
        if (given.size() > 2) row = findRow(program, given.substr(2));
        if (equals != std::string::npos) value = argument.substr(equals + 1);
        if (row != nullptr) form = optionForm(*row);
    } else {
        given = std::string_view(argument).substr(0, 2);
        row = findLetterRow(program, argument[1]);
        if (row != nullptr && !row->valueName.empty()) {
            if (argument.size() > 2) {
                value = argument.substr(2);
            } else if (at + 1 < arguments.size()) {
                value = arguments[++at];
            }
            form = std::string(given) + " " + std::string(row->valueName);
        } else if (argument.size() > 2) {
            row = nullptr;
        }
    }
    if (row == nullptr || (row->valueName.empty() && value)) {
        error = "unknown option " + quoted(argument);
        return false;
    }
    if (!row->valueName.empty()) {
        if (!value || value->empty()) {
            error = "option " + quoted(given) + " wants a value: " + form;
            return false;
        }
        if (row->accepts != nullptr && !row->accepts(*value)) {
            error = "option " + quoted(given) + " wants " + std::string(row->expected) + ", not " + quoted(*value);
            return false;
        }
    }
    commandLine.options[std::string(row->name)] = value.value_or(std::string());
    return true;
}

// Whether `name` is one of the blank-separated names of `names`.
bool namedIn(std::string_view names, std::string_view name) {
    while (!names.empty()) {
        std::size_t blank = names.find(' ');
        if (names.substr(0, blank) == name) return true;
        names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
    }
    return false;
}

// "--a or --b" for the names "a b".
std::string optionList(std::string_view names) {
    std::string list;
    while (!names.empty()) {
        std::size_t blank = names.find(' ');
        if (!list.empty()) list += " or ";
        list += "--" + std::string(names.substr(0, blank));
        names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
    }
    return list;
}

bool anyGiven(const CommandLine& commandLine, std::string_view names) {
    for (const auto& [name, value] : commandLine.options)
        if (namedIn(names, name)) return true;
    return false;
}

// Each option that belongs to others needs one of them; a job takes no option that does
// not name it.
bool checkCombinations(const ProgramDescription& program, const CommandLine& commandLine, std::string& error) {
    const OptionRow* job = requestedJob(program, commandLine);
    if (job != nullptr && job->overridesOthers) return true;
    for (const auto& [name, value] : commandLine.options) {
        const OptionRow* row = findRow(program, name);
        if (row == job) continue;
        if (!row->goesWith.empty() && !row->standsAlone && !anyGiven(commandLine, row->goesWith)) {
            error = "option '--" + name + "' goes with " + optionList(row->goesWith);
            return false;
        }
        if (job != nullptr && !namedIn(row->goesWith, job->name)) {
            error = "option '--" + name + "' cannot go with --" + std::string(job->name);
            return false;
        }
    }
    return true;
}

// Appends `text` word by word in lines of at most kUsageWidth, every line after the first
// indented by `indent` blanks; `column` is where the text starts on the current line.
void appendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent) {
    std::size_t at = 0;
    bool lineStarted = false;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (lineStarted && column + 1 + word.size() > kUsageWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineStarted = false;
        }
        if (lineStarted) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStarted = true;
    }
    out += '\n';
}

using TermLines = std::vector<std::pair<std::string, std::string_view>>;

TermLines termLines(std::span<const UsageLine> lines) {
    TermLines terms;
    for (const UsageLine& line : lines) terms.emplace_back(line.term, line.meaning);
    return terms;
}

// A section of terms and their meanings, the meanings lined up after the longest term.
void appendTable(std::string& out, std::string_view heading, const TermLines& lines) {
    if (lines.empty()) return;
    std::size_t width = 0;
    for (const auto& [term, meaning] : lines) width = std::max(width, term.size());
    std::size_t column = kIndent.size() + width + kTermGap;
    out += "\n" + std::string(heading) + ":\n";
    for (const auto& [term, meaning] : lines) {
        out += std::string(kIndent) + term + std::string(column - kIndent.size() - term.size(), ' ');
        appendWrapped(out, meaning, column, column);
    }
}

}  // namespace

std::string CommandLine::value(std::string_view name) const {
    auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

std::string_view packageVersion() { return NIMBRA_VERSION; }

bool parseCommandLine(const ProgramDescription& program, const std::vector<std::string>& arguments,
                      CommandLine& commandLine, std::string& error) {
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (!takeOption(program, arguments, i, commandLine, error)) return false;
        } else if (program.operands.empty()) {
            error = "unexpected argument " + quoted(argument);
            return false;
        } else {
            commandLine.operands.push_back(argument);
        }
    }
    return checkCombinations(program, commandLine, error);
}

const OptionRow* requestedJob(const ProgramDescription& program, const CommandLine& commandLine) {
    for (bool overriding : {true, false})
        for (std::span<const OptionRow> rows : rowTables(program))
            for (const OptionRow& row : rows)
                if (row.job != nullptr && row.overridesOthers == overriding && commandLine.has(row.name)) return &row;
    return nullptr;
}

std::string usageText(const ProgramDescription& program) {
    std::string name(program.name);
    std::string out = "Usage: " + name + " [OPTION]...";
    if (!program.operands.empty()) out += " " + std::string(program.operands);
    out += "\n";
    for (std::string_view form : program.otherForms) out += "  or:  " + name + " " + std::string(form) + "\n";
    appendWrapped(out, program.purpose, 0, 0);

    TermLines options;
    for (std::span<const OptionRow> rows : rowTables(program))
        for (const OptionRow& row : rows) options.emplace_back(usageForm(row), row.description);
    appendTable(out, "Options", options);
    appendTable(out, "Files", termLines(program.files));
    TermLines statuses = termLines(program.statuses);
    TermLines shared = termLines(program.sharedStatuses);
    statuses.insert(statuses.end(), shared.begin(), shared.end());
    appendTable(out, "Exit status", statuses);
    out += "\nThe manual page tells more: man " + name + "\n";
    return out;
}

void reportCommandLineProblem(const ProgramDescription& program, std::string_view message) {
    reportProblem(message);
    reportProblem("try '" + std::string(program.name) + " --help' for more information");
}

namespace {

// Writes a job's text on standard output. Status 0 when all of it went out; otherwise
// the failure is reported with the system's reason and the status is 1, so that output
// lost on a full disk is not taken for success.
int printJobText(std::string_view text, std::string_view what) {
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (written) return 0;
    reportProblem(withSystemReason("cannot write the " + std::string(what), errno != 0 ? errno : EIO));
    return 1;
}

}  // namespace

int printUsage(const ProgramDescription& program, const CommandLine&) { return printJobText(usageText(program), "usage"); }

int printVersion(const ProgramDescription& program, const CommandLine&) {
    return printJobText(std::string(program.name) + " (NIMBRA) " + std::string(packageVersion()) + "\n", "version");
}

}  // namespace nimbra
