#pragma once

#include <string>

#include "displays/terminal/PicturePlacement.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

// Asks for the largest sixel image the terminal draws (XTSMGRAPHICS): one that tells
// answers "CSI ? 2 ; 0 ; width ; height S" before its device attributes.
inline constexpr char kSixelGeometryQuery[] = "\x1b[?2;1S";
// What is taken when the terminal does not tell: the default of the common terminals,
// beyond which they draw nothing.
inline constexpr PixelSize kDefaultSixelLimit{1000, 1000};

// The sixel image of the screen for the cursor standing in the placement's first cell:
// its first columns and rows are padding in the border colour, as far as the offset into
// that cell, so that the picture stands where the placement says to the pixel.
std::string sixelPictureOf(const GraphicsScreen& screen, const CellPicture& placement, int borderColour);

}  // namespace nimbra
