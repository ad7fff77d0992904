/*
 * Builds the text of a data file: the opening item, then one seven-digit item per cell in the
 * order forEachLevel visits them, each line ended by CR LF.
 */
#include "importer/DataFileText.h"

namespace nimbra {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kItemLength = 7;

// Pads with zeros and drops higher digits: 45 in three digits is "045".
void appendDigits(std::string& text, int value, int digits) {
    for (int place = digits - 1; place >= 0; --place) {
        int divisor = 1;
        for (int i = 0; i < place; ++i) divisor *= 10;
        text += static_cast<char>('0' + value / divisor % 10);
    }
}

}  // namespace

std::string dataFileText(const CellLevels& cells) {
    std::string text;
    text.reserve((cells.levels.size() + 1) * (kItemLength + kLineEnd.size()));
    text += kOpeningItem;
    text += kLineEnd;
    forEachLevel(cells, [&text](ItemCell cell, int level) {
        // Latitude 123, longitude 845 and level 5 make "1233455".
        appendDigits(text, cell.latitudeTenths, 3);
        appendDigits(text, cell.longitudeWestTenths - kItemLongitudeFirstTenths, 3);
        appendDigits(text, level, 1);
        text += kLineEnd;
    });
    return text;
}

}  // namespace nimbra
