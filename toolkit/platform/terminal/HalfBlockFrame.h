#pragma once

#include "GraphicsScreen.h"
#include "TerminalFrame.h"

namespace nimbra {

// Fills `frame` (at least 80 x 25 cells) with the graphics screen in the 80 x 25 cells
// of its text, centred, with the border colour around it. A cell the program printed a
// character into shows that character in its colour on black; every other cell is an
// upper-half block, its upper 8 x 7 pixels in the foreground and its lower ones in the
// background, each half the colour its pixels prefer (colour before black, so lines
// one pixel wide stay).
void composeHalfBlockFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame);

}  // namespace nimbra
