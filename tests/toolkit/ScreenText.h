#pragma once

#include <cstdio>
#include <string>

#include "machine/Cp437.h"
#include "machine/Machine.h"

namespace nimbra::testing {

// Columns `first` to `last` of row `row` of a text page, as UTF-8.
inline std::string pageText(const Machine& machine, int row, int first, int last, int page = 0) {
    std::string text;
    for (int column = first; column <= last; ++column)
        text += utf8Of(cp437ToUnicode(cellCharacter(machine.text.cell(page, (row - 1) * kTextColumns + column - 1))));
    return text;
}

// Their attributes, two hexadecimal digits each.
inline std::string pageAttributes(const Machine& machine, int row, int first, int last, int page = 0) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X",
                      cellAttribute(machine.text.cell(page, (row - 1) * kTextColumns + column - 1)));
        text += hex;
    }
    return text;
}

inline std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Fills a page with cells that all differ from their neighbours: characters and
// attributes of every kind, the blink bit included.
inline void fillVaried(Machine& machine, int page = 0) {
    for (int cell = 0; cell < kShownCells; ++cell)
        machine.text.setCell(page, cell,
                             makeCell(static_cast<std::uint8_t>(cell * 7 + 3), static_cast<std::uint8_t>(cell * 13 + page)));
}

}  // namespace nimbra::testing
