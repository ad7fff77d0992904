#pragma once

#include <string_view>

#include "common/ProgramState.h"
#include "utility/UtilitySettings.h"

namespace nimbra {

inline constexpr std::string_view kUtilityTitle = "ZEPHO FILE CONTROL UTILITY 1.0";

// The utility's whole state for one run: what every program of the package keeps, and
// its own settings.
struct Utility {
    explicit Utility(Machine& machine) : common(machine) {}

    ProgramState common;
    UtilitySettings settings;
};

}  // namespace nimbra
