#pragma once

#include <cstddef>
#include <string>

#include "importer/PointImport.h"

namespace nimbra {

// A count with its thousands grouped by commas: 48,210.
std::string groupedCount(std::size_t count);

// The counts of a finished import and the number of items it makes, as one line:
// "48,210 points, 11,932 items, 310 outside the /L area, 2 bad rows" (a count of one
// names one point, item or bad row).
std::string importSummary(const ImportCounts& counts, std::size_t items);

}  // namespace nimbra
