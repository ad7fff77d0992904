#pragma once

#include <optional>

namespace nimbra {

// A size in pixels.
struct PixelSize {
    int width = 0, height = 0;
};

// The picture as an image over the terminal's cells: the cell its top-left corner lies
// in, how far into that cell it starts, and its size.
struct CellPicture {
    int row = 0, column = 0;       // 0-based cell of the picture's top-left corner
    int offsetX = 0, offsetY = 0;  // pixels into that cell, each less than a cell
    int width = 0, height = 0;     // the picture in pixels
};

// The largest picture of the 4:3 shape that fits the terminal's pixel area less its
// bottom row (an image reaching into it could scroll the screen), centred, with its
// offset into the first cell and itself within `limit` (the largest image the terminal
// draws). No value when the terminal does not tell its size in pixels, or when the
// picture would have fewer pixels across or down than the block picture shows.
std::optional<CellPicture> placePicture(int columns, int rows, int pixelWidth, int pixelHeight, PixelSize limit);

}  // namespace nimbra
