#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/CommandLine.h"

namespace nimbra {

// The shape of an exported picture: the screen's own 640 x 350 pixels, or the 4:3 picture
// the monitor showed (640 x 480, rows repeated), and then every pixel repeated `scale`
// times both ways.
struct PictureShape {
    bool fourByThree = false;
    int scale = 1;
};

inline constexpr int kFourByThreeHeight = 480;
inline constexpr int kLargestScale = 4;

// The values --aspect and --scale take.
bool isAspect(std::string_view text);
bool isScale(std::string_view text);
// The shape --aspect and --scale ask for; the screen's own without them.
PictureShape pictureShapeOf(const CommandLine& commandLine);

// A picture as colour numbers of the standard palette, row by row from the top left.
struct ShapedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The graphics screen's pixels in that shape: output row y of a 4:3 picture is screen
// row floor(y * 350 / 480), columns unchanged, so every row of the screen is kept.
ShapedPicture shapePicture(std::span<const std::uint8_t> screenPixels, PictureShape shape);

}  // namespace nimbra
