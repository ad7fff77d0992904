/*
 * Sets aside the data and parameter files of an earlier installation and tidies up after
 * interrupted writes. Each step adds a line to a shared list when it fails instead of stopping, so
 * a failed rename does not prevent the copy. The list is then handed to the reporting routine,
 * which turns each line into a notice.
 */
#include "setup/BackUp.h"

#include <optional>
#include <system_error>

#include "common/NoticeScreen.h"
#include "common/ParameterRecord.h"
#include "host/ProgramMessages.h"

namespace nimbra {

namespace {

void renameDataFile(const DosFiles& files, std::vector<std::string>& failures) {
    std::optional<std::filesystem::path> data = files.find(kDataFileName);
    // The check for an existing back-up has to come before the rename, since a rename can silently
    // replace a file already at the target name.
    if (!data || files.find(kDataBackUpName)) return;
    std::error_code error;
    std::filesystem::rename(*data, files.pathForWriting(kDataBackUpName), error);
    if (error) failures.push_back(withSystemReason("ZEPHO.DAT WAS NOT RENAMED ZEPHODAT.OLD", error));
}

// The copy goes through a temporary renamed into place, so a failed copy leaves the
// older back-up as it was.
void copyParameterFile(const DosFiles& files, std::vector<std::string>& failures) {
    // With no parameter file there is nothing to keep, and that is not reported as a failure.
    if (!files.find(kParameterFileName)) return;
    if (std::error_code error = files.copyFile(kParameterFileName, kParameterBackUpName))
        failures.push_back(withSystemReason("ZEPHO.PRM WAS NOT COPIED TO ZEPHOPRM.OLD", error));
}

}  // namespace

std::vector<std::string> backUpOldFiles(Machine& machine) {
    std::vector<std::string> failures;
    renameDataFile(machine.files, failures);
    machine.clearScreen();
    copyParameterFile(machine.files, failures);
    machine.clearScreen();
    return failures;
}

void reportBackUpFailures(SetupState& state, const std::vector<std::string>& failures) {
    // An empty list shows nothing, so this can be called whether or not anything failed.
    for (const std::string& failure : failures) {
        Notice notice{kYellow,
                      kRed,
                      {{10, 21, "THE OLD FILES COULD NOT ALL BE BACKED UP"},
                       {12, 9, failure},
                       {14, 9, "ZEPHO.PRM itself is only replaced after the last question."}},
                      "Press a key or click to continue"};
        showNotice(state.program, notice);
    }
}

void removeLeftoverTemporaries(Machine& machine) {
    // Both names are targets of writes that go through temporaries; the data file is renamed
    // directly and leaves none.
    machine.files.removeLeftoverTemporaries(kParameterFileName);
    machine.files.removeLeftoverTemporaries(kParameterBackUpName);
}

}  // namespace nimbra
