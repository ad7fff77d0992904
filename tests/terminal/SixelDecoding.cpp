/*
 * Turns sixel data back into standard colour numbers with the help of an outside decoder. The data
 * goes into a temporary file, sixel2png converts it to a PNG, libpng reads that as RGB, and each
 * pixel is matched against the 16 colours. A failed conversion or PNG read gives no value, while a
 * pixel of a foreign colour becomes -1 and decoding goes on.
 */
#include "SixelDecoding.h"

#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/TestSupport.h"

extern char** environ;

namespace nimbra::testing {
namespace {

// The standard colours as 8-bit levels; a decoder may be one or two off, from the
// percent values of the colour registers.
constexpr int kLevels[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

int standardColourNear(int red, int green, int blue) {
    for (int colour = 0; colour < 16; ++colour) {
        int distance = std::abs(kLevels[colour][0] - red) + std::abs(kLevels[colour][1] - green) +
                       std::abs(kLevels[colour][2] - blue);
        // The distance is summed over the three channels: (171, 84, 0) is 2 away from (170, 85, 0)
        // and gives 6. Any two entries differ by at least 85 in some channel, so no more than one
        // can lie within 6 and the order of the table does not matter.
        if (distance <= 6) return colour;
    }
    return -1;
}

bool runToEnd(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    // The pointers reach into the strings of argv, which outlive the call; the null pointer added
    // after them ends the list.
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    for (std::size_t start = 0; start <= directories.size();) {
        std::size_t end = directories.find(':', start);
        std::string directory = directories.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty entry, as in "/a::/b", is passed over rather than taken as the current
        // directory.
        if (!directory.empty() && std::filesystem::exists(std::filesystem::path(directory) / name)) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

std::optional<DecodedImage> decodeSixelImage(const std::string& sixel) {
    TempDirectory directory;
    std::filesystem::path input = directory.write("image.six", sixel);
    std::filesystem::path output = directory.path() / "image.png";
    if (!runToEnd({"sixel2png", "-i", input.string(), "-o", output.string()})) return std::nullopt;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, output.string().c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    // The size depends on the format, so that is set first: three bytes a pixel, rows without
    // padding.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (std::size_t index = 0; index + 2 < rgb.size(); index += 3) {
        decoded.colours.push_back(standardColourNear(rgb[index], rgb[index + 1], rgb[index + 2]));
    }
    return decoded;
}

std::optional<std::vector<int>> decodeSixel(const std::string& sixel, int width, int height) {
    std::optional<DecodedImage> decoded = decodeSixelImage(sixel);
    if (!decoded || decoded->width != width || decoded->height != height) return std::nullopt;
    return decoded->colours;
}

}  // namespace nimbra::testing
