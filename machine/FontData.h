#pragma once

#include <array>

#include "machine/Font.h"

namespace nimbra {

// The glyphs of the 256 codes of code page 437, generated at build time from a
// console font of the system (tools/fontconvert).
extern const std::array<Glyph, 256> kCp437Font;

}  // namespace nimbra
