/*
 * Describes zepimport's command line as constant tables, gathered at the end into one
 * ProgramDescription. The option names are also the keys importPointFiles looks up, so a renamed
 * option must change in both places.
 */
#include "importer/ZepimportProgram.h"

#include <array>

#include "importer/PointFilesImport.h"
#include "importer/ReflectivityThresholds.h"

namespace nimbra {

namespace {

// The 20,30,40,50 in the description repeats the defaults of levelStarts by hand and must change
// with them.
constexpr std::array<OptionRow, 2> kZepimportOptions{{
    {"thresholds", "T1,T2,T3,T4",
     "the reflectivities (dBZ) where levels 1, 2, 3 and 4 begin, for a dbz column; a point below T1 is dropped; "
     "without it, 20,30,40,50",
     isThresholdList, "four rising numbers such as 20,30,40,50"},
    {.name = "output",
     .valueName = "OUT.DAT",
     .description = "write the /L data file OUT.DAT (through a temporary, so that a reader never sees half of it) "
                    "instead of standard output",
     .letter = 'o'},
}};

constexpr std::array<OptionRow, 2> kZepimportCommonOptions{{kHelpOption, kVersionOption}};

constexpr std::array<UsageLine, 2> kZepimportFiles{{
    {"FILE.csv", "point data: a header row naming lat or latitude, lon or longitude (degrees east) or lon_west or "
                 "longitude_west (degrees west), and level (0-9) or dbz; without a FILE.csv, standard input"},
    {"OUT.DAT", "the /L data file written, one item a line; without -o, standard output"},
}};

// importPointFiles itself returns 0 or 1; status 2 does not come from it.
constexpr std::array<UsageLine, 3> kZepimportStatuses{{
    {"0", "the /L data was written (rows that are not numbers are reported and left out)"},
    {"1", "a point file cannot be read or its header names no point, or the output cannot be written; nothing is "
          "written then"},
    {"2", "a wrong command line"},
}};

}  // namespace

// A const at namespace scope is private to its source file unless declared extern first, so the
// include of ZepimportProgram.h is what lets ZepimportMain.cpp link to this.
const ProgramDescription kZepimportProgram{
    .name = "zepimport",
    .purpose = "Turns point data (CSV, degrees and dBZ as modern radar sources give them) into an /L data file "
               "for zepho: one item for every 0.1-degree cell with the highest level found in it. The counts of "
               "points, items, points outside the /L area and bad rows go to standard error.",
    .operands = "[FILE.csv]...",
    .options = kZepimportOptions,
    .files = kZepimportFiles,
    .statuses = kZepimportStatuses,
    .sharedOptions = kZepimportCommonOptions,
};

}  // namespace nimbra
