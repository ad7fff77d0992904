#pragma once

#include <string>

#include "importer/CellLevels.h"

namespace nimbra {

// The item that opens every file written: all digits, so the loader keeps it as the
// file's first sample, which the plotter never draws (the place of the old files' date);
// level 0, so nothing would draw it either.
inline constexpr std::string_view kOpeningItem = "0000000";

// The /L data file of the cells: the opening item, then one seven-digit item a line
// (latitude tenths, longitude tenths west beyond 50 degrees, level), lines ended by CR LF
// as in the old files.
std::string dataFileText(const CellLevels& cells);

}  // namespace nimbra
