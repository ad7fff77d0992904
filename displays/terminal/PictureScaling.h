#pragma once

#include <cstdint>
#include <vector>

#include "machine/GraphicsScreen.h"

namespace nimbra {

// A rectangle of target pixels, from its top-left corner.
struct PictureArea {
    int left = 0, top = 0, width = 0, height = 0;
};

// The largest rectangle of the 4:3 shape of the monitors the picture was made for that
// fits `width` x `height` square pixels, centred in them.
PictureArea fitMonitorShape(int width, int height);

// The graphics screen at `width` x `height` pixels, row by row. Each target pixel takes
// the colour of the source pixels that fall on it, preferring colour to black: the most
// frequent non-black colour (the lower number on a tie), black only when all are black.
// So a line one pixel wide stays whole when the picture is made smaller.
std::vector<std::uint8_t> scalePicture(const GraphicsScreen& screen, int width, int height);

}  // namespace nimbra
