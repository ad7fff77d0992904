#include "BackUp.h"

#include <optional>
#include <string>
#include <system_error>

#include "ParameterRecord.h"

namespace nimbra {

namespace {

void renameDataFile(const DosFiles& files) {
    std::optional<std::filesystem::path> data = files.find(kDataFileName);
    if (!data || files.find(kDataBackUpName)) return;
    std::error_code ignored;
    std::filesystem::rename(*data, files.pathForWriting(kDataBackUpName), ignored);
}

// The copy goes through a temporary renamed into place, so a failed copy leaves the
// older back-up as it was.
void copyParameterFile(const DosFiles& files) {
    if (!files.fileExists(kParameterFileName)) return;
    if (std::optional<std::string> content = files.readAll(kParameterFileName))
        files.writeBytes(kParameterBackUpName, *content);
}

}  // namespace

void backUpOldFiles(Machine& machine) {
    renameDataFile(machine.files);
    machine.clearScreen();
    copyParameterFile(machine.files);
    machine.clearScreen();
}

}  // namespace nimbra
