/*
 * Scales the screen to the placement's size, copies it row by row into an image filled with the
 * border colour, and encodes that image.
 */
#include "displays/terminal/SixelPicture.h"

#include <algorithm>
#include <vector>

#include "displays/terminal/PictureScaling.h"
#include "displays/terminal/SixelEncoder.h"

namespace nimbra {

std::string sixelPictureOf(const GraphicsScreen& screen, const CellPicture& placement, int borderColour) {
    std::vector<std::uint8_t> scaled = scalePicture(screen, placement.width, placement.height);
    // The padding lies only at the left and top: offsets 3 and 5 with a picture of 640 x 480 make
    // an image of 643 x 485.
    int width = placement.offsetX + placement.width, height = placement.offsetY + placement.height;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width * height), static_cast<std::uint8_t>(borderColour & 15));
    for (int y = 0; y < placement.height; ++y) {
        auto from = scaled.begin() + static_cast<std::ptrdiff_t>(y * placement.width);
        std::copy(from, from + placement.width,
                  image.begin() + static_cast<std::ptrdiff_t>((placement.offsetY + y) * width + placement.offsetX));
    }
    return encodeSixel(image, width, height);
}

}  // namespace nimbra
