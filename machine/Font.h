#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace nimbra {

// One 8 x 14 glyph: 14 rows, the leftmost pixel in the top bit of each byte.
using Glyph = std::array<std::uint8_t, 14>;

// The glyph shown for a code page 437 character. The font is converted at build time
// from a console font of the system; a character the font lacks shows as a box.
const Glyph& glyphFor(std::uint8_t code);

// The character whose glyph is exactly `shape`, for reading text back from pixels. A
// blank or solid shape has none, as those tell nothing; where characters share a glyph,
// the printable ones of 32-126 come first, then 128-255, then the rest.
std::optional<std::uint8_t> characterOfGlyph(const Glyph& shape);

}  // namespace nimbra
