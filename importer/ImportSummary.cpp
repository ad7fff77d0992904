/*
 * Builds the one-line account of an import; each number in it goes through groupedCount.
 */
#include "importer/ImportSummary.h"

namespace nimbra {

namespace {

constexpr std::size_t kGroupDigits = 3;

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return groupedCount(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string groupedCount(std::size_t count) {
    std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is still to come: in 48210 that holds
        // at i = 2 only, giving 48,210. The test on i keeps 123 from becoming ,123.
        if (i > 0 && (digits.size() - i) % kGroupDigits == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string importSummary(const ImportCounts& counts, std::size_t items) {
    return counted(counts.points, "point", "points") + ", " + counted(items, "item", "items") + ", " +
           groupedCount(counts.outside) + " outside the /L area, " + counted(counts.badRows, "bad row", "bad rows");
}

}  // namespace nimbra
