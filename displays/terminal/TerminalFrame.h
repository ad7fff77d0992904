#pragma once

#include <vector>

namespace nimbra {

// One character cell of the terminal as the display wants it shown: a Unicode
// character in one of the 16 standard colours on one of the 16 (a text screen uses
// only the first 8 as backgrounds), blinking or not.
struct TerminalCell {
    char32_t character = U' ';
    int foreground = 7;
    int background = 0;
    bool blink = false;

    friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// The whole terminal as a grid of cells, row by row from the top left (0-based).
struct TerminalFrame {
    int columns = 0;
    int rows = 0;
    std::vector<TerminalCell> cells;

    TerminalFrame() = default;
    TerminalFrame(int columnCount, int rowCount, TerminalCell fill = {})
        : columns(columnCount), rows(rowCount), cells(static_cast<std::size_t>(columnCount * rowCount), fill) {}

    TerminalCell& at(int row, int column) { return cells[static_cast<std::size_t>(row * columns + column)]; }
    const TerminalCell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
};

}  // namespace nimbra
