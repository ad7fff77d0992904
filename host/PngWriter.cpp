#include "host/PngWriter.h"

#include <png.h>

#include <vector>

namespace nimbra {

namespace {

// A palette image of the colour numbers: the library's description of it and its
// colour map. False when the sizes do not fit.
bool describeImage(std::span<const std::uint8_t> pixels, int width, int height, std::span<const Rgb> palette,
                   png_image& image, std::vector<png_byte>& colourMap) {
    if (pixels.size() != static_cast<std::size_t>(width) * height || palette.size() > 256) return false;
    for (const Rgb& colour : palette) colourMap.insert(colourMap.end(), {colour.red, colour.green, colour.blue});
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    return true;
}

}  // namespace

// On a failure the library removes the file it was writing.
bool writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height, std::span<const Rgb> palette,
                     const std::string& path) {
    png_image image;
    std::vector<png_byte> colourMap;
    if (!describeImage(pixels, width, height, palette, image, colourMap)) return false;
    int written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width, colourMap.data());
    png_image_free(&image);
    return written != 0;
}

// The library tells the size first and then writes into a buffer of that size.
std::optional<std::string> encodeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                            std::span<const Rgb> palette) {
    png_image image;
    std::vector<png_byte> colourMap;
    if (!describeImage(pixels, width, height, palette, image, colourMap)) return std::nullopt;
    png_alloc_size_t size = 0;
    std::optional<std::string> bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), width, colourMap.data()) != 0) {
        bytes.emplace(size, '\0');
        if (png_image_write_to_memory(&image, bytes->data(), &size, 0, pixels.data(), width, colourMap.data()) == 0)
            bytes.reset();
        else
            bytes->resize(size);
    }
    png_image_free(&image);
    return bytes;
}

}  // namespace nimbra
