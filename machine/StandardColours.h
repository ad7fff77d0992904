#pragma once

#include "host/Rgb.h"

namespace nimbra {

// The 16 standard colours by name: the text colours 0-15 and the graphics colours.
enum Colour : int {
    kBlack,
    kBlue,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kWhite,
    kGrey,
    kLightBlue,
    kLightGreen,
    kLightCyan,
    kLightRed,
    kLightMagenta,
    kYellow,
    kBrightWhite,
};

// The RGB values of the 16 standard colours.
extern const Rgb kStandardPalette[16];

}  // namespace nimbra
