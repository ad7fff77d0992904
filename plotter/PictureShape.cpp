/*
 * Turns the picture options into a PictureShape and resamples a screen to it. Rows are repeated
 * first for 4:3, then each pixel and each finished row is repeated by the scale. The screen passed
 * in must hold all 640 x 350 pixels, since its size is not checked here.
 */
#include "plotter/PictureShape.h"

#include <algorithm>

#include "machine/GraphicsScreen.h"

namespace nimbra {

bool isAspect(std::string_view text) { return text == "4:3"; }

bool isScale(std::string_view text) { return text.size() == 1 && text[0] >= '1' && text[0] <= '0' + kLargestScale; }

PictureShape pictureShapeOf(const CommandLine& commandLine) {
    PictureShape shape;
    shape.fourByThree = commandLine.has("aspect");
    // Takes the first character as the digit, so the value must be one that isScale accepts: "3"
    // gives 3.
    if (commandLine.has("scale")) shape.scale = commandLine.value("scale")[0] - '0';
    return shape;
}

ShapedPicture shapePicture(std::span<const std::uint8_t> screenPixels, PictureShape shape) {
    int rows = shape.fourByThree ? kFourByThreeHeight : kGraphicsHeight;
    ShapedPicture picture{kGraphicsWidth * shape.scale, rows * shape.scale, {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    auto out = picture.pixels.begin();
    for (int row = 0; row < rows; ++row) {
        // For 4:3, rows 0 and 1 both give screen row 0, row 2 gives 1, and row 479 gives 349, the
        // last one.
        int screenRow = row * kGraphicsHeight / rows;
        auto source = screenPixels.begin() + static_cast<std::ptrdiff_t>(screenRow) * kGraphicsWidth;
        auto first = out;
        for (int column = 0; column < kGraphicsWidth; ++column, ++source) out = std::fill_n(out, shape.scale, *source);
        // The row just written is the source of its own copies; `first` stays valid because the
        // vector was sized beforehand.
        for (int copy = 1; copy < shape.scale; ++copy) out = std::copy(first, first + picture.width, out);
    }
    return picture;
}

}  // namespace nimbra
