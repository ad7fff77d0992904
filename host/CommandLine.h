#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nimbra {

struct ProgramDescription;
struct CommandLine;

// A job an option stands for, done in place of the program's screens (--help, --render=):
// it gets the whole command line and returns the exit status.
using OptionJob = int (*)(const ProgramDescription& program, const CommandLine& commandLine);

// One option of a command line: `--NAME` when `valueName` is empty, otherwise `--NAME=VALUE`;
// with a letter, also `-X`, or `-X VALUE`.
// The parser and the usage text both read these rows, so an option is one row to add.
struct OptionRow {
    std::string_view name;         // without the leading "--"
    std::string_view valueName;    // the value's name in the usage ("FILE"); empty for a flag
    std::string_view description;  // its line in the usage
    // The values it takes, and how the usage and the messages name them; any value but an
    // empty one when `accepts` is null.
    bool (*accepts)(std::string_view value) = nullptr;
    std::string_view expected = {};
    // The job this option does in place of the screens; null for an option of the screen run.
    OptionJob job = nullptr;
    // The options this one belongs to, names split by blanks ("render watch" for --view):
    // refused without one of them, and refused with a job it does not name.
    std::string_view goesWith = {};
    // A job that wins over every other option given with it (--help, --version); any
    // other job refuses the options that do not go with it.
    bool overridesOthers = false;
    // An option of the screen run that also goes with the jobs `goesWith` names (--watch,
    // which --render turns into a run without screens): it needs none of them.
    bool standsAlone = false;
    // The one-letter form ('o' for -o), or none.
    char letter = '\0';
};

// A file the program reads or writes, or an exit status, for the usage text.
struct UsageLine {
    std::string_view term;
    std::string_view meaning;
};

// What a program's usage says and what its command line takes. The options and statuses
// every program of the package shares come after the program's own.
struct ProgramDescription {
    std::string_view name;                              // as it is installed: "zepho"
    std::string_view purpose;                           // a few sentences for the top of the usage
    std::string_view operands = {};                     // "[DATAFILE]"; empty when the program takes none
    std::span<const std::string_view> otherForms = {};  // further synopsis lines, after the name
    std::span<const OptionRow> options = {};
    std::span<const UsageLine> files = {};
    std::span<const UsageLine> statuses = {};  // the program's own; the shared ones follow
    std::span<const OptionRow> sharedOptions = {};
    std::span<const UsageLine> sharedStatuses = {};
};

// A command line taken apart: the options given, by name, with their values ("" for a
// flag; the last one counts when an option is given twice), and the other arguments.
struct CommandLine {
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> operands;

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    std::string value(std::string_view name) const;
};

// The package's version, as --version prints it.
std::string_view packageVersion();

// Takes `arguments` (the program name first) apart by the program's rows and the shared
// ones. An argument starting with "-" is an option, up to a lone "--" after which all
// are operands. False, with the message (without the program's name), for an unknown or
// malformed option, a value an option does not take, an option without the job it goes
// with, an option given with a job it does not go with, or operands to a program that
// takes none.
bool parseCommandLine(const ProgramDescription& program, const std::vector<std::string>& arguments,
                      CommandLine& commandLine, std::string& error);

// The row of the job the command line asks for, or null for the screen run. A job that
// overrides the others comes first.
const OptionRow* requestedJob(const ProgramDescription& program, const CommandLine& commandLine);

// The jobs of --help and --version: the text on standard output, status 0; status 1,
// with the system's reason on standard error, when it cannot all be written.
int printUsage(const ProgramDescription& program, const CommandLine& commandLine);
int printVersion(const ProgramDescription& program, const CommandLine& commandLine);

// The rows of --help and --version, which every program takes.
inline constexpr OptionRow kHelpOption{"help", "", "show this help and exit", nullptr, {}, printUsage, {}, true};
inline constexpr OptionRow kVersionOption{
    "version", "", "show the program's name and version and exit", nullptr, {}, printVersion, {}, true};

// The whole usage text: synopsis, purpose, every option, files, exit statuses.
std::string usageText(const ProgramDescription& program);

// A wrong command line on standard error: the message and how to see the usage, each
// line starting with the program's name.
void reportCommandLineProblem(const ProgramDescription& program, std::string_view message);

}  // namespace nimbra
