#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "importer/CellLevels.h"
#include "importer/ReflectivityThresholds.h"

namespace nimbra {

// What an import has seen so far, over all its files.
struct ImportCounts {
    std::size_t points = 0;   // rows that gave a place and a value, kept or dropped
    std::size_t outside = 0;  // points the /L area does not hold
    std::size_t badRows = 0;  // rows that did not give a place and a value
};

// One run of the importer: the thresholds it maps reflectivities with, the cells its
// points fell into and its counts.
struct PointImport {
    ReflectivityThresholds thresholds;
    CellLevels cells;
    ImportCounts counts;
};

// Told of every bad row as it is found: its line in the file and why it is bad.
using BadRowReport = std::function<void(std::size_t line, std::string_view reason)>;

// Takes the points of one CSV text (a header row, then a point a row) into the import: a
// point with a level keeps it, one with a reflectivity gets its level from the
// thresholds and is dropped below the first; each cell keeps its highest level. False,
// with the reason in `problem` and nothing taken, when the text has no header row that
// names the columns.
bool importPointText(PointImport& import, std::string_view text, const BadRowReport& reportBadRow,
                     std::string& problem);

}  // namespace nimbra
