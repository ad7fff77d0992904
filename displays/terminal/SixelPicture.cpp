#include "displays/terminal/SixelPicture.h"

#include <algorithm>
#include <vector>

#include "displays/terminal/SixelEncoder.h"

namespace nimbra {

std::optional<SixelPlacement> placeSixelPicture(int columns, int rows, int pixelWidth, int pixelHeight) {
    if (columns <= 0 || rows <= 1) return std::nullopt;
    int cellWidth = pixelWidth / columns, cellHeight = pixelHeight / rows;
    if (cellWidth == 0 || cellHeight == 0) return std::nullopt;
    PictureArea fitted = fitMonitorShape(cellWidth * columns, cellHeight * (rows - 1));
    if (fitted.width < kGraphicsTextColumns || fitted.height < kGraphicsTextRows * 2) return std::nullopt;
    SixelPlacement placement;
    placement.row = fitted.top / cellHeight;
    placement.column = fitted.left / cellWidth;
    placement.picture = {fitted.left % cellWidth, fitted.top % cellHeight, fitted.width, fitted.height};
    placement.width = placement.picture.left + fitted.width;
    placement.height = placement.picture.top + fitted.height;
    return placement;
}

std::string sixelPictureOf(const GraphicsScreen& screen, const SixelPlacement& placement, int borderColour) {
    const PictureArea& area = placement.picture;
    std::vector<std::uint8_t> scaled = scalePicture(screen, area.width, area.height);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(placement.width * placement.height),
                                    static_cast<std::uint8_t>(borderColour & 15));
    for (int y = 0; y < area.height; ++y) {
        auto from = scaled.begin() + static_cast<std::ptrdiff_t>(y * area.width);
        std::copy(from, from + area.width,
                  image.begin() + static_cast<std::ptrdiff_t>((area.top + y) * placement.width + area.left));
    }
    return encodeSixel(image, placement.width, placement.height);
}

}  // namespace nimbra
