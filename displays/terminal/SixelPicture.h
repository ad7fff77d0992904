#pragma once

#include <optional>
#include <string>

#include "displays/terminal/PictureScaling.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

// Where the graphics screen goes as a sixel image: the cell the image starts in, and
// the image itself, whose first columns and rows are padding in the border colour so
// that the picture stands centred to the pixel.
struct SixelPlacement {
    int row = 0, column = 0;    // 0-based cell of the image's top-left corner
    int width = 0, height = 0;  // the image in pixels, padding included
    PictureArea picture;        // the picture inside the image
};

// The placement of the largest 4:3 picture that fits the terminal's pixel area less its
// bottom row (an image reaching into the bottom row would scroll the screen), centred.
// No value when the terminal does not tell its size in pixels, or when the picture
// would have fewer pixels across or down than the half blocks show.
std::optional<SixelPlacement> placeSixelPicture(int columns, int rows, int pixelWidth, int pixelHeight);

// The sixel image of the screen at that placement.
std::string sixelPictureOf(const GraphicsScreen& screen, const SixelPlacement& placement, int borderColour);

}  // namespace nimbra
