/*
 * Runs a whole import: reads each input, feeds its text into one shared PointImport, and writes
 * the cells gathered as a single /L data file. The thresholds are settled before the first input,
 * as levels are worked out while rows are read. Output starts only after the last input has been
 * taken, and the counts are reported after a successful write.
 */
#include "importer/PointFilesImport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "host/FileOperations.h"
#include "host/ProgramMessages.h"
#include "host/WholeStream.h"
#include "importer/DataFileText.h"
#include "importer/ImportSummary.h"
#include "importer/PointImport.h"
#include "machine/DosFiles.h"

namespace nimbra {

namespace {

constexpr int kFailedStatus = 1;
constexpr std::string_view kStandardInput = "-";

std::string shownName(std::string_view input) {
    return input == kStandardInput ? "standard input" : std::string(input);
}

// The whole text of an input; nothing, with the reason reported, when it cannot be read.
std::optional<std::string> inputText(const std::string& input) {
    if (input == kStandardInput) {
        std::optional<std::string> text = readWholeStream(STDIN_FILENO);
        if (!text) reportProblem(withSystemReason("cannot read standard input", errno));
        return text;
    }
    int descriptor = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    std::optional<std::string> text = descriptor < 0 ? std::nullopt : readWholeStream(descriptor);
    // Reported before close, which may change errno. A failed open skips the read, so errno still
    // holds the reason from open.
    if (!text) reportProblem(withSystemReason("cannot read " + input, errno));
    if (descriptor >= 0) close(descriptor);
    return text;
}

// Takes one input into the import; false when it could not be used.
bool importInput(PointImport& import, const std::string& input) {
    std::optional<std::string> text = inputText(input);
    if (!text) return false;
    std::string name = shownName(input);
    std::string problem;
    bool imported = importPointText(
        import, *text,
        [&name](std::size_t line, std::string_view reason) {
            reportProblem(name + ":" + std::to_string(line) + ": " + std::string(reason));
        },
        problem);
    if (!imported) reportProblem(name + ": " + problem);
    return imported;
}

}  // namespace

int importPointFiles(const ProgramDescription&, const CommandLine& commandLine) {
    PointImport import;
    // The dereference needs a list that parses; the option's row in kZepimportProgram names
    // isThresholdList, which runs the same parse. Without the option the defaults of
    // ReflectivityThresholds stay.
    if (commandLine.has("thresholds")) import.thresholds = *parseThresholds(commandLine.value("thresholds"));
    std::vector<std::string> inputs = commandLine.operands;
    if (inputs.empty()) inputs.emplace_back(kStandardInput);
    // Every input is read, so that every problem is told at once; nothing is written unless all could be used.
    bool usable = true;
    // The call stands left of && so that it runs even after an earlier input has failed; the other
    // way round, the first failure would keep later files from being read.
    for (const std::string& input : inputs) usable = importInput(import, input) && usable;
    if (!usable) return kFailedStatus;

    std::string text = dataFileText(import.cells);
    if (commandLine.has("output")) {
        std::string output = commandLine.value("output");
        if (std::error_code error = writeFileReplacing(output, text)) {
            reportProblem(withSystemReason("cannot write " + output, error));
            return kFailedStatus;
        }
    } else if (!writeAllBytes(STDOUT_FILENO, text)) {
        reportProblem(withSystemReason("cannot write to standard output", errno));
        return kFailedStatus;
    }
    // The summary goes the way of the problem reports, which keeps it out of the data when that is
    // written to standard output.
    reportProblem(importSummary(import.counts, import.cells.levels.size()));
    return 0;
}

}  // namespace nimbra
