#pragma once

#include "host/Rgb.h"

namespace nimbra {

// The RGB values of the 16 standard colours.
extern const Rgb kStandardPalette[16];

}  // namespace nimbra
