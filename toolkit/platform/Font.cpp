/*
 * Uses the character code directly as the glyph table's index.
 */
#include "Font.h"

#include "FontData.h"

namespace nimbra {

const Glyph& glyphFor(std::uint8_t code) { return kCp437Font[code]; }

}  // namespace nimbra
