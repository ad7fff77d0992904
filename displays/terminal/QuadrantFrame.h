#pragma once

#include "displays/terminal/TerminalFrame.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

// The picture in block characters: every terminal cell shows 2 x 2 of its pixels.
inline constexpr int kQuadrantPixelsAcross = kGraphicsTextColumns * 2;
inline constexpr int kQuadrantPixelsDown = kGraphicsTextRows * 2;

// How many times the 80 x 25 cells of the graphics screen fit across and down a
// terminal of `columns` x `rows`: 1 for an 80 x 25 terminal, 2 from 160 x 50 on.
int quadrantScale(int columns, int rows);

// Fills `frame` (at least 80 x 25 cells) with the graphics screen in quadrant blocks at
// the largest scale s that fits: 80s x 25s cells centred, the border colour around them,
// each cell 2 x 2 pixels of the picture made 160s x 50s. A pixel takes the colour its
// source pixels prefer (colour before black, so lines one pixel wide stay); a cell shows
// the two colours of most of its pixels, a pixel of another colour taking that of its
// neighbour in the cell. A text cell the program printed a character into shows that
// character in its colour on black: at scale 1 in its cell, at larger scales in the
// first cell of the middle row of the cells it covers, the others blank, as the font
// made that small could not be read.
void composeQuadrantFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame);

}  // namespace nimbra
