#pragma once

#include <array>
#include <string>

#include "machine/Machine.h"

namespace nimbra {

inline constexpr const char* kUtilitySettingsFileName = "ZEPTOL.PRM";
inline constexpr int kUtilitySettingsRecordLength = 16;
inline constexpr int kDeleteExtensionCount = 5;

// What "ZEPTOL.PRM" configures: the five extensions the delete menu offers, three
// characters each, without a period, in file order.
struct UtilitySettings {
    std::array<std::string, kDeleteExtensionCount> deleteExtensions;
};

// Reads record 1 of "ZEPTOL.PRM" (the caller has checked that it is there) into the
// settings. A file that cannot be read leaves the settings in use as they are.
void loadUtilitySettings(Machine& machine, UtilitySettings& settings);

}  // namespace nimbra
