#pragma once

#include "GraphicsScreen.h"
#include "TerminalFrame.h"

namespace nimbra {

// Fills `frame` with the graphics screen drawn in upper-half blocks, two pixels to a
// cell (the upper one in the foreground, the lower in the background). The picture
// keeps the 4:3 shape of the monitors it was made for, taking half-block pixels as
// square, as large as the frame allows and centred, with the border colour around it.
// Pixels are sampled nearest-neighbour.
void composeHalfBlockFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame);

}  // namespace nimbra
