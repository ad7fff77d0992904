#include "host/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace nimbra {

namespace {

// The error a failed stream left in errno, EIO when it left none.
int streamError() { return errno != 0 ? errno : EIO; }

}  // namespace

// The colour numbers are the indices of a palette image. The file is opened and closed
// here, so that a failure keeps the system's reason; a file left partly written is
// removed.
std::error_code writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                std::span<const Rgb> palette, const std::string& path) {
    if (pixels.size() != static_cast<std::size_t>(width) * height || palette.size() > 256)
        return std::make_error_code(std::errc::invalid_argument);
    std::vector<png_byte> colourMap;
    for (const Rgb& colour : palette) colourMap.insert(colourMap.end(), {colour.red, colour.green, colour.blue});
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (file == nullptr) return {streamError(), std::generic_category()};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    errno = 0;
    int error = 0;
    if (png_image_write_to_stdio(&image, file, 0, pixels.data(), width, colourMap.data()) == 0 ||
        std::fflush(file) != 0 || std::ferror(file) != 0)
        error = streamError();
    png_image_free(&image);
    if (std::fclose(file) != 0 && error == 0) error = streamError();
    if (error == 0) return {};
    std::remove(path.c_str());
    return {error, std::generic_category()};
}

}  // namespace nimbra
