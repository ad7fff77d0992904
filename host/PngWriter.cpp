#include "host/PngWriter.h"

#include <png.h>

#include <vector>

namespace nimbra {

namespace {

// The colour numbers are the indices of a palette image.
struct PaletteImage {
    png_image image{};
    std::vector<png_byte> colourMap;

    PaletteImage(int width, int height, std::span<const Rgb> palette) {
        for (const Rgb& colour : palette) colourMap.insert(colourMap.end(), {colour.red, colour.green, colour.blue});
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGB_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(palette.size());
    }
    ~PaletteImage() { png_image_free(&image); }
    PaletteImage(const PaletteImage&) = delete;
    PaletteImage& operator=(const PaletteImage&) = delete;
};

bool fits(std::span<const std::uint8_t> pixels, int width, int height, std::span<const Rgb> palette) {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height &&
           palette.size() <= 256;
}

}  // namespace

// On a failure the library removes the file it was writing.
bool writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height, std::span<const Rgb> palette,
                     const std::string& path) {
    if (!fits(pixels, width, height, palette)) return false;
    PaletteImage png(width, height, palette);
    return png_image_write_to_file(&png.image, path.c_str(), 0, pixels.data(), width, png.colourMap.data()) != 0;
}

std::optional<std::string> encodeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                            std::span<const Rgb> palette) {
    if (!fits(pixels, width, height, palette)) return std::nullopt;
    PaletteImage png(width, height, palette);
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels.data(), width, png.colourMap.data()) == 0)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&png.image, bytes.data(), &size, 0, pixels.data(), width, png.colourMap.data()) == 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace nimbra
