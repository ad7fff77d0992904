#include "PngWriter.h"

#include <png.h>

#include <array>

namespace nimbra {

const Rgb kStandardPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The screen's colour numbers are the indices of a 16-colour palette image. On a
// failure the library removes the file it was writing.
bool writePng(const GraphicsScreen& screen, const std::string& path) {
    std::array<png_byte, 16 * 3> colourMap{};
    for (int colour = 0; colour < 16; ++colour) {
        colourMap[colour * 3] = kStandardPalette[colour].red;
        colourMap[colour * 3 + 1] = kStandardPalette[colour].green;
        colourMap[colour * 3 + 2] = kStandardPalette[colour].blue;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kGraphicsWidth;
    image.height = kGraphicsHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    int written = png_image_write_to_file(&image, path.c_str(), 0, screen.pixels().data(), kGraphicsWidth,
                                          colourMap.data());
    png_image_free(&image);
    return written != 0;
}

}  // namespace nimbra
