#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbra {

// The reflectivities (dBZ) at which the four drawn levels begin: below the first a
// point is dropped, from the k-th to below the next it is level k, from the fourth up
// level 4.
struct ReflectivityThresholds {
    std::array<double, 4> levelStarts{20, 30, 40, 50};
};

// "T1,T2,T3,T4": four numbers, each above the one before. Nothing otherwise.
std::optional<ReflectivityThresholds> parseThresholds(std::string_view text);
bool isThresholdList(std::string_view text);

// The level of a reflectivity, 1-4, or 0 when it is below the first threshold.
int levelOfReflectivity(const ReflectivityThresholds& thresholds, double dbz);

}  // namespace nimbra
