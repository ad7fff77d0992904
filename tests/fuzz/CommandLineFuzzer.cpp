// The programs' command lines and --clock: any arguments (the input parted at each NUL)
// are either refused with a message or taken apart into options of the
// program's rows, each with a value its row takes, and operands; written out again the
// same way, they parse into the same command line. A --clock a program takes starts a
// machine whose clock shows that very day and time.
#include <array>
#include <cstdio>

#include "FuzzSupport.h"
#include "launch/SharedOptions.h"
#include "plotter/ZephoProgram.h"
#include "setup/ZepsetupProgram.h"
#include "utility/ZeptolProgram.h"

using namespace nimbra;

namespace {

const OptionRow* rowOf(const ProgramDescription& program, std::string_view name) {
    for (std::span<const OptionRow> rows : {program.options, program.sharedOptions})
        for (const OptionRow& row : rows)
            if (row.name == name) return &row;
    return nullptr;
}

// The command line as arguments again: every option in its own form, then "--" and the
// operands.
std::vector<std::string> argumentsOf(const ProgramDescription& program, const CommandLine& commandLine) {
    std::vector<std::string> arguments{std::string(program.name)};
    for (const auto& [name, value] : commandLine.options) {
        const OptionRow* row = rowOf(program, name);
        arguments.push_back("--" + name + (row->valueName.empty() ? "" : "=" + value));
    }
    arguments.push_back("--");
    arguments.insert(arguments.end(), commandLine.operands.begin(), commandLine.operands.end());
    return arguments;
}

void checkClock(const std::string& value) {
    CalendarDate date;
    TimeOfDay time;
    fuzzing::require(parseClock(value, date, time), "a clock the command line takes parses");
    testing::HeadlessMachine headless("", date, time);
    Machine& machine = headless.machine();
    char dateText[16], timeText[16];
    std::snprintf(dateText, sizeof dateText, "%02d-%02d-%04d", date.month, date.day, date.year);
    std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    fuzzing::require(machine.dateText() == dateText && machine.timeText() == timeText,
                     "a machine started at a clock shows that day and time");
}

void checkProgram(const ProgramDescription& program, const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(program, arguments, commandLine, error)) {
        fuzzing::require(!error.empty(), "a refusal says why");
        return;
    }
    for (const auto& [name, value] : commandLine.options) {
        const OptionRow* row = rowOf(program, name);
        fuzzing::require(row != nullptr, "an option taken is one of the program's rows");
        if (row->valueName.empty()) fuzzing::require(value.empty(), "a flag has no value");
        else if (row->accepts) fuzzing::require(row->accepts(value), "a value taken is one its row takes");
        else fuzzing::require(!value.empty(), "a value taken is not empty");
    }
    if (auto clock = commandLine.options.find("clock"); clock != commandLine.options.end()) checkClock(clock->second);
    requestedJob(program, commandLine);

    CommandLine again;
    fuzzing::require(parseCommandLine(program, argumentsOf(program, commandLine), again, error) &&
                         again.options == commandLine.options && again.operands == commandLine.operands,
                     "a command line written out again parses the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{""};
    for (std::string_view argument : fuzzing::partsOf(fuzzing::textOf(data, size), std::string_view("\0", 1)))
        arguments.emplace_back(argument);
    if (size == 0) arguments.pop_back();
    for (const ProgramDescription* program : {&kZephoProgram, &kZepsetupProgram, &kZeptolProgram}) {
        arguments[0] = program->name;
        checkProgram(*program, arguments);
    }
    return 0;
}
