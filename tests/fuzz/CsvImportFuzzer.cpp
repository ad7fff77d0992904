// The importer's CSV point files, as any bytes: the counts add up, bad rows come in line
// order, the file written holds one item per cell in order and loads as the plotter reads
// it, and its items imported again (in either longitude convention) give the same file.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "importer/DataFileText.h"
#include "importer/PointImport.h"
#include "plotter/EchoDecoding.h"

using namespace nimbra;

namespace {

constexpr std::size_t kItemLineLength = 9;  // seven digits, CR, LF

struct Imported {
    bool read = false;
    std::string text;  // the /L data file
    std::vector<std::size_t> badLines;
    ImportCounts counts;
    std::size_t items = 0;
};

Imported importText(std::string_view csv) {
    Imported result;
    PointImport import;
    std::string problem;
    result.read = importPointText(
        import, csv, [&result](std::size_t line, std::string_view) { result.badLines.push_back(line); }, problem);
    fuzzing::require(result.read || !problem.empty(), "a refused file says why");
    result.text = dataFileText(import.cells);
    result.counts = import.counts;
    result.items = import.cells.levels.size();
    return result;
}

std::string tenths(int value) { return std::to_string(value / 10) + "." + std::to_string(value % 10); }

// The items of a written file as point rows, longitudes west or east.
std::string pointsOf(std::string_view text, bool west) {
    std::string csv = west ? "lat,lon_west,level\n" : "latitude,longitude,level\n";
    for (std::size_t at = kItemLineLength; at + kItemLineLength <= text.size(); at += kItemLineLength) {
        std::string_view item = text.substr(at, 7);
        int latitude = std::stoi(std::string(item.substr(0, 3)));
        int longitude = std::stoi(std::string(item.substr(3, 3))) + 500;
        csv += tenths(latitude) + "," + (west ? "" : "-") + tenths(longitude) + "," + std::string(item.substr(6)) + "\n";
    }
    return csv;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view csv = fuzzing::textOf(data, size);
    Imported first = importText(csv);
    Imported again = importText(csv);
    fuzzing::require(first.text == again.text && first.badLines == again.badLines, "an import is the same twice");
    if (!first.read) {
        fuzzing::require(first.counts.points == 0 && first.items == 0, "a refused file takes no point");
        return 0;
    }

    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < csv.size(); ++i)
        if (csv[i] == '\n' || (csv[i] == '\r' && (i + 1 == csv.size() || csv[i + 1] != '\n'))) ++lineEnds;
    fuzzing::require(first.counts.badRows == first.badLines.size(), "every bad row is told");
    fuzzing::require(first.counts.points + first.counts.badRows <= lineEnds + 1, "at most one point a line");
    fuzzing::require(first.counts.outside <= first.counts.points && first.items <= first.counts.points,
                     "no more items or points outside than points");
    for (std::size_t i = 0; i < first.badLines.size(); ++i)
        fuzzing::require(first.badLines[i] >= 2 && first.badLines[i] <= lineEnds + 1 &&
                             (i == 0 || first.badLines[i] > first.badLines[i - 1]),
                         "bad rows come after the header, each on a line of its own, in order");

    // The file: the opening item, then one seven-digit item a line, north to south and
    // west to east, each cell once.
    fuzzing::require(first.text.size() == (first.items + 1) * kItemLineLength, "one item a line");
    fuzzing::require(first.text.substr(0, kItemLineLength) == std::string(kOpeningItem) + "\r\n",
                     "the opening item first");
    for (std::size_t at = kItemLineLength; at < first.text.size(); at += kItemLineLength) {
        std::string_view line = std::string_view(first.text).substr(at, kItemLineLength);
        fuzzing::require(isAllDigits(line.substr(0, 7)) && line.substr(7) == "\r\n", "an item is seven digits");
        if (at > kItemLineLength) {
            std::string_view before = std::string_view(first.text).substr(at - kItemLineLength, 6);
            fuzzing::require(line.substr(0, 3) < before.substr(0, 3) ||
                                 (line.substr(0, 3) == before.substr(0, 3) && line.substr(3, 3) < before.substr(3, 3)),
                             "cells north to south, west to east, each once");
        }
    }
    EchoList loaded;
    loaded.samples.reserve(first.text.size() + 3);
    readEchoItems(first.text, loaded);
    fuzzing::require(loaded.count == first.items + 1, "the plotter loads every item and the opening one");

    for (bool west : {true, false}) {
        Imported back = importText(pointsOf(first.text, west));
        fuzzing::require(back.read && back.text == first.text, "the items imported again give the same file");
        fuzzing::require(back.counts.points == first.items && back.counts.outside == 0 && back.counts.badRows == 0,
                         "every item is a point of the area");
    }
    return 0;
}
