#pragma once

#include <cstdint>
#include <string_view>

#include "machine/Machine.h"

namespace nimbra {

// Direct text-screen operations: they write cells, never move the cursor, never scroll.

// (background AND 7) x 16 + (foreground AND 16) x 8 + (foreground AND 15).
std::uint8_t packAttribute(int foreground, int background);

// Blanks from the cursor to the end of its row in the attribute of the cell under the cursor.
void clearToEndOfLine(Machine& machine);

// Writes the characters of `text` into consecutive cells from (row, column) of `page`,
// each with `attribute` (low 8 bits); past column 80 the text goes on in the next row.
void writeText(Machine& machine, std::string_view text, int row, int column, int attribute, int page = 0);

}  // namespace nimbra
