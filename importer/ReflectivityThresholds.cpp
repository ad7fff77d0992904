/*
 * Reads a threshold list and places a reflectivity within it; the search in levelOfReflectivity
 * needs the rising order that parseThresholds enforces.
 */
#include "importer/ReflectivityThresholds.h"

#include <algorithm>

#include "importer/DecimalNumber.h"

namespace nimbra {

std::optional<ReflectivityThresholds> parseThresholds(std::string_view text) {
    ReflectivityThresholds thresholds;
    for (std::size_t level = 0; level < thresholds.levelStarts.size(); ++level) {
        std::size_t comma = text.find(',');
        bool last = level + 1 == thresholds.levelStarts.size();
        // The last number must have no comma after it and the others must have one, so three
        // numbers fail and so do five.
        if (last != (comma == std::string_view::npos)) return std::nullopt;
        std::optional<double> value = decimalValue(text.substr(0, comma));
        if (!value || (level > 0 && *value <= thresholds.levelStarts[level - 1])) return std::nullopt;
        thresholds.levelStarts[level] = *value;
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return thresholds;
}

bool isThresholdList(std::string_view text) { return parseThresholds(text).has_value(); }

int levelOfReflectivity(const ReflectivityThresholds& thresholds, double dbz) {
    const auto& starts = thresholds.levelStarts;
    // upper_bound finds the first start above dbz, and its index is the level: with the defaults,
    // 30 stops at 40, index 2, so level 2.
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), dbz) - starts.begin());
}

}  // namespace nimbra
