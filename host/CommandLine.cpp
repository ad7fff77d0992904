#include "host/CommandLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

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

// Takes one "--NAME[=VALUE]" or "-X" argument into the command line.
bool takeOption(const ProgramDescription& program, const std::string& argument, CommandLine& commandLine,
                std::string& error) {
    std::size_t equals = argument.find('=');
    std::string_view name = std::string_view(argument).substr(0, equals);
    const OptionRow* row = name.size() > 2 && name.substr(0, 2) == "--" ? findRow(program, name.substr(2)) : nullptr;
    bool hasValue = equals != std::string::npos;
    if (row == nullptr || (row->valueName.empty() && hasValue)) {
        error = "unknown option " + quoted(argument);
        return false;
    }
    std::string value = hasValue ? argument.substr(equals + 1) : std::string();
    if (!row->valueName.empty()) {
        if (value.empty()) {
            error = "option " + quoted(name) + " wants a value: " + optionForm(*row);
            return false;
        }
        if (row->accepts != nullptr && !row->accepts(value)) {
            error = "option " + quoted(name) + " wants " + std::string(row->expected) + ", not " + quoted(value);
            return false;
        }
    }
    commandLine.options[std::string(row->name)] = value;
    return true;
}

// Each option that belongs to a job needs it; a job takes no option of another.
bool checkCombinations(const ProgramDescription& program, const CommandLine& commandLine, std::string& error) {
    const OptionRow* job = requestedJob(program, commandLine);
    if (job != nullptr && job->overridesOthers) return true;
    for (const auto& [name, value] : commandLine.options) {
        const OptionRow* row = findRow(program, name);
        if (row == job) continue;
        if (!row->goesWith.empty() && !commandLine.has(row->goesWith)) {
            error = "option '--" + name + "' goes with --" + std::string(row->goesWith);
            return false;
        }
        if (job != nullptr && row->goesWith != job->name) {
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
            if (!takeOption(program, argument, commandLine, error)) return false;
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
        for (const OptionRow& row : rows) options.emplace_back(optionForm(row), row.description);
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
