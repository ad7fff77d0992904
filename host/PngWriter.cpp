#include "host/PngWriter.h"

#include <png.h>

#include <vector>

namespace nimbra {

// The colour numbers are the indices of a palette image. On a failure the library
// removes the file it was writing.
bool writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height, std::span<const Rgb> palette,
                     const std::string& path) {
    if (pixels.size() != static_cast<std::size_t>(width) * height || palette.size() > 256) return false;
    std::vector<png_byte> colourMap;
    for (const Rgb& colour : palette) colourMap.insert(colourMap.end(), {colour.red, colour.green, colour.blue});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    int written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width, colourMap.data());
    png_image_free(&image);
    return written != 0;
}

}  // namespace nimbra
