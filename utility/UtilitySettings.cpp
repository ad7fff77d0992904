#include "utility/UtilitySettings.h"

#include <optional>

namespace nimbra {

namespace {
constexpr std::size_t kExtensionLength = 3;
constexpr std::size_t kExtensionBytes = kExtensionLength * kDeleteExtensionCount;
}  // namespace

void loadUtilitySettings(Machine& machine, UtilitySettings& settings) {
    std::optional<std::string> read =
        machine.files.readRecord(kUtilitySettingsFileName, kUtilitySettingsRecordLength, 1);
    if (!read) return;
    std::string record = *read;
    // A line of fewer than 15 characters ends early: what its line end leaves out reads
    // as blanks, as does what a short file lacks.
    std::size_t lineEnd = record.find_first_of("\r\n");
    if (lineEnd < kExtensionBytes) record.resize(lineEnd);
    record.resize(kUtilitySettingsRecordLength, ' ');
    for (std::size_t k = 0; k < settings.deleteExtensions.size(); ++k)
        settings.deleteExtensions[k] = record.substr(k * kExtensionLength, kExtensionLength);
}

}  // namespace nimbra
