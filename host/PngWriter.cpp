#include "host/PngWriter.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// The error a failed stream left in errno, EIO when it left none.
int streamError() { return errno != 0 ? errno : EIO; }

}  // namespace

// The file is opened and closed here, so that a failure keeps the system's reason. A
// regular file left partly written is removed; anything else given as the path (a
// device, a pipe) is only written to, never removed.
std::error_code writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                std::span<const Rgb> palette, const std::string& path) {
    if (!fits(pixels, width, height, palette)) return std::make_error_code(std::errc::invalid_argument);
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return {errno, std::generic_category()};
    struct stat status {};
    bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        int error = errno;
        close(descriptor);
        return {error, std::generic_category()};
    }
    PaletteImage png(width, height, palette);
    errno = 0;
    int error = 0;
    if (png_image_write_to_stdio(&png.image, file, 0, pixels.data(), width, png.colourMap.data()) == 0 ||
        std::fflush(file) != 0 || std::ferror(file) != 0)
        error = streamError();
    if (std::fclose(file) != 0 && error == 0) error = streamError();
    if (error == 0) return {};
    if (regular) unlink(path.c_str());
    return {error, std::generic_category()};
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
