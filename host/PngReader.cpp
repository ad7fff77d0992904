/*
 * Decodes a PNG through libpng's simplified interface, header first and pixels second, and repacks
 * the bytes as Rgb values.
 */
#include "host/PngReader.h"

#include <png.h>

namespace nimbra {

namespace {

constexpr png_uint_32 kLargestSide = 16384;

}  // namespace

std::optional<PngImage> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return std::nullopt;
    }
    // Checked before the buffer is made: the largest picture let through takes 16384 * 16384 * 3
    // bytes, 768 MiB.
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // With no background given, transparent pixels are blended onto what the buffer holds, which
    // is zeros, so they come out black.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    PngImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
    for (std::size_t pixel = 0; pixel < result.pixels.size(); ++pixel) {
        result.pixels[pixel] = {bytes[pixel * 3], bytes[pixel * 3 + 1], bytes[pixel * 3 + 2]};
    }
    return result;
}

}  // namespace nimbra
