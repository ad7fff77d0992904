#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Rgb.h"

namespace nimbra {

// A PNG file's pixels as RGB, row by row from the top left.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads any PNG file (palette, grey, with alpha, 16-bit) as 8-bit RGB; no value when
// the file is missing, not a PNG, damaged or unreasonably large.
std::optional<PngImage> readPng(const std::string& path);

}  // namespace nimbra
