#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "machine/Font.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

// A console font in the PC screen font format (versions 1 and 2), as loaded from
// an uncompressed font file: the glyph bitmaps and which glyph shows which character.
struct PsfFont {
    int width = 0;
    int height = 0;
    int glyphCount = 0;
    int bytesPerGlyph = 0;
    std::vector<std::uint8_t> bitmaps;  // glyphCount x bytesPerGlyph, rows of (width + 7) / 8 bytes
    // Unicode character to glyph number; empty when the file has no character table.
    std::unordered_map<char32_t, int> glyphOfCharacter;
};

// Reads a font file's bytes; no value, and the reason in `error`, when they are not
// a complete font of either version.
std::optional<PsfFont> parsePsfFont(std::span<const std::uint8_t> bytes, std::string& error);

// The glyph shown for a character that a font lacks: a box outline.
extern const Glyph kMissingGlyph;

// How well a font shows a code: not at all; approximately, with a glyph it also uses
// for another character of the page (a single-line corner for a double-line one) or
// with a blank glyph for a visible character; or with a glyph of its own.
enum class GlyphFit { missing, approximate, own };

struct Cp437Glyphs {
    std::array<Glyph, 256> glyphs{};
    std::array<GlyphFit, 256> fit{};
    std::array<int, 256> font{};  // which of the fonts given the glyph came from, -1 for none
};

// The 8 x 14 glyphs of the 256 codes of code page 437, found through the fonts'
// character tables (through the glyph numbers for a font without one). A code takes
// the glyph of the first font that has one of its own for it, else of the first font
// that shows it at all, else kMissingGlyph. Fonts that are not 14 rows high and at
// most 8 pixels wide show nothing.
Cp437Glyphs cp437GlyphsOf(std::span<const PsfFont> fonts);

}  // namespace nimbra
