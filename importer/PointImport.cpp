/*
 * Takes the points of one CSV text into an import. The header row settles which columns count and
 * how they are read; each later row then becomes either a Point or a reason why it is bad. Points
 * inside the /L area go on to the import's cells. Cells and counts add up over calls, so one
 * PointImport can take several texts in turn.
 */
#include "importer/PointImport.h"

#include <optional>

#include "importer/CsvRows.h"
#include "importer/DecimalNumber.h"
#include "importer/PointColumns.h"

namespace nimbra {

namespace {

constexpr int kHighestLevel = 9;
constexpr std::size_t kShownCharacters = 40;

// One row's point: its place in tenths (north, west) and its level, 0 for a point
// below the first threshold.
struct Point {
    std::int64_t latitudeTenths = 0;
    std::int64_t longitudeWestTenths = 0;
    int level = 0;
};

// A field as a message shows it: quoted, at most kShownCharacters of it, and every byte
// that is not printable ASCII written as \xNN, so that no field can send a terminal
// control sequence or fill the screen.
std::string quoted(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string shown = "'";
    for (char c : text.substr(0, kShownCharacters)) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHexDigits;
        // as unsigned, 0x1B gives the digits 1 and B.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xF];
        }
    }
    if (text.size() > kShownCharacters) shown += "...";
    return shown + "'";
}

// The point of a row, or nothing with the reason in `reason`.
std::optional<Point> pointOf(const CsvRow& row, const PointColumns& columns,
                             const ReflectivityThresholds& thresholds, std::string& reason) {
    auto field = [&](std::size_t index, std::string_view what) -> const std::string* {
        if (index < row.fields.size()) return &row.fields[index];
        reason = "no " + std::string(what) + ": the row has " + std::to_string(row.fields.size()) +
                 (row.fields.size() == 1 ? " field" : " fields");
        return nullptr;
    };
    auto notNumber = [&](std::string_view what, const std::string& text) {
        reason = std::string(what) + " " + quoted(text) + " is not a number";
        return std::nullopt;
    };
    if (row.unclosedQuote) {
        reason = "a quote that is not closed";
        return std::nullopt;
    }
    const std::string* latitude = field(columns.latitude, "latitude");
    // Each lookup runs only if the one before succeeded, so reason names the first missing field,
    // and value is null when any of the three is missing.
    const std::string* longitude = latitude ? field(columns.longitude, "longitude") : nullptr;
    const char* valueName = columns.valueKind == PointValue::level ? "level" : "dbz";
    const std::string* value = longitude ? field(columns.value, valueName) : nullptr;
    if (value == nullptr) return std::nullopt;

    Point point;
    std::optional<std::int64_t> north = decimalTenths(*latitude);
    if (!north) return notNumber("latitude", *latitude);
    std::optional<std::int64_t> along = decimalTenths(*longitude);
    if (!along) return notNumber("longitude", *longitude);
    point.latitudeTenths = *north;
    // West counts as positive from here on. decimalTenths rounds the magnitude before it applies
    // the sign, so -80.25 east and 80.25 west both come to 802.
    point.longitudeWestTenths = columns.longitudeSense == LongitudeSense::west ? *along : -*along;
    if (columns.valueKind == PointValue::level) {
        // decimalWholeNumber gives nothing for both x and 3.5, so this test comes first to give
        // each its own message; 3.0 passes as level 3.
        if (!isDecimalNumber(*value)) return notNumber("level", *value);
        std::optional<std::int64_t> level = decimalWholeNumber(*value);
        if (!level || *level < 0 || *level > kHighestLevel) {
            reason = "level " + quoted(*value) + " is not one of 0-9";
            return std::nullopt;
        }
        point.level = static_cast<int>(*level);
    } else {
        std::optional<double> dbz = decimalValue(*value);
        if (!dbz) return notNumber("dbz", *value);
        point.level = levelOfReflectivity(thresholds, *dbz);
    }
    return point;
}

}  // namespace

bool importPointText(PointImport& import, std::string_view text, const BadRowReport& reportBadRow,
                     std::string& problem) {
    CsvRows rows(text);
    CsvRow row;
    PointColumns columns;
    if (!rows.next(row)) {
        problem = "no header row";
        return false;
    }
    // Nothing in the import has been touched yet, so a refused text leaves it as it was.
    if (!findPointColumns(row.fields, columns, problem)) return false;
    std::string reason;
    while (rows.next(row)) {
        std::optional<Point> point = pointOf(row, columns, import.thresholds, reason);
        if (!point) {
            ++import.counts.badRows;
            reportBadRow(row.line, reason);
            continue;
        }
        // Counted before the place is checked, so the total includes points outside the area and
        // those below the first threshold.
        ++import.counts.points;
        std::optional<ItemCell> cell = itemCellOf(point->latitudeTenths, point->longitudeWestTenths);
        if (!cell) {
            ++import.counts.outside;
        } else if (columns.valueKind == PointValue::level || point->level > 0) {
            // A level 0 written in the file is recorded, while a 0 worked out from a reflectivity
            // means below the first threshold and is not.
            recordLevel(import.cells, *cell, point->level);
        }
    }
    return true;
}

}  // namespace nimbra
