#include "toolkit/DirectWrite.h"

#include <string>


namespace nimbra {

std::uint8_t packAttribute(int foreground, int background) {
    return static_cast<std::uint8_t>((background & 7) * 16 + (foreground & 16) * 8 + (foreground & 15));
}

// Cells are numbered through the rows, so a text running past column 80 goes on in the
// next row. Cells before the first or after the last of the 80 x 25 page are dropped.
void writeText(Machine& machine, std::string_view text, int row, int column, int attribute, int page) {
    if (page < 0 || page >= kTextPages) return;
    auto cellAttribute = static_cast<std::uint8_t>(attribute & 0xFF);
    int cell = (row - 1) * kTextColumns + (column - 1);
    for (char character : text) {
        if (cell >= 0 && cell < kShownCells)
            machine.text.setCell(page, cell, makeCell(static_cast<std::uint8_t>(character), cellAttribute));
        ++cell;
    }
}

// The cursor may wait just past column 80 after a full row was printed; then there is
// nothing left of its row to clear.
void clearToEndOfLine(Machine& machine) {
    int row = machine.cursorRow();
    int column = machine.cursorColumn();
    if (column > kTextColumns) return;
    std::uint8_t attribute = cellAttribute(machine.text.shownCell(row, column));
    writeText(machine, std::string(kTextColumns - column + 1, ' '), row, column, attribute, 0);
}

}  // namespace nimbra
