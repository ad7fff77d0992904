#pragma once

#include <optional>
#include <vector>

#include "machine/GraphicsScreen.h"

namespace nimbra {

// The characters a graphics screen shows, one per text cell (80 x 25, row by row), for a
// display that draws the screen's text as characters; none where a cell shows none.
using ScreenTextCells = std::vector<std::optional<PrintedCharacter>>;

// A cell shows the character last printed into it for as long as its pixels are exactly
// that glyph in that colour on black. Where planes were written since the screen was
// cleared (a loaded picture), a cell showing exactly one glyph in one colour on black
// counts as printed too; a glyph of a single row of pixels ("-", "_"), which a
// picture's lines make too, only beside other text of its colour.
ScreenTextCells textShownOn(const GraphicsScreen& screen);

// The cell of `text` at a 1-based row and column; none outside the grid.
std::optional<PrintedCharacter> shownCharacter(const ScreenTextCells& text, int row, int column);

}  // namespace nimbra
