#pragma once

#include <string>

#include "GraphicsScreen.h"

namespace nimbra {

// The RGB values of the 16 standard colours.
struct Rgb {
    unsigned char red, green, blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};
extern const Rgb kStandardPalette[16];

// Writes the graphics screen as a 640 x 350 PNG in the standard colours; false on failure.
bool writePng(const GraphicsScreen& screen, const std::string& path);

}  // namespace nimbra
