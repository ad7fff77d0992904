#pragma once

#include "displays/terminal/TerminalFrame.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

// Fills `frame` (at least 80 x 25 cells) with the graphics screen in the 80 x 25 cells
// of its text, centred, with the border colour around it. A cell the program printed a
// character into shows that character in its colour on black. Every other cell shows
// its 8 x 14 pixels in two halves, each the colour its pixels prefer (colour before
// black, so lines one pixel wide stay): upper and lower in an upper-half block, or left
// and right in a left-half block where only that split shows both colours of the cell,
// as for two vertical lines side by side.
void composeHalfBlockFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame);

}  // namespace nimbra
