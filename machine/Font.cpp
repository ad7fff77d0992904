/*
 * Looks glyphs up both ways: a code indexes the font table directly, while a shape is searched for
 * in a reverse map built from that table on the first request.
 */
#include "machine/Font.h"

#include <map>

#include "machine/FontData.h"

namespace nimbra {
namespace {

constexpr Glyph kBlankGlyph{};
constexpr Glyph kSolidGlyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

bool readableAsText(const Glyph& glyph) { return glyph != kBlankGlyph && glyph != kSolidGlyph; }

std::map<Glyph, std::uint8_t> charactersByGlyph() {
    std::map<Glyph, std::uint8_t> characters;
    auto add = [&](int from, int to) {
        for (int code = from; code <= to; ++code) {
            const Glyph& glyph = kCp437Font[static_cast<std::size_t>(code)];
            // `emplace` leaves an existing entry alone, so the order of the `add` calls settles
            // shared glyphs: if 65 and 200 looked alike, 65 would stay.
            if (readableAsText(glyph)) characters.emplace(glyph, static_cast<std::uint8_t>(code));
        }
    };
    add(32, 126);
    add(128, 255);
    add(0, 31);
    add(127, 127);
    return characters;
}

}  // namespace

// Needs no range check: an 8-bit code cannot pass 255, the table's last index.
const Glyph& glyphFor(std::uint8_t code) { return kCp437Font[code]; }

std::optional<std::uint8_t> characterOfGlyph(const Glyph& shape) {
    static const std::map<Glyph, std::uint8_t> characters = charactersByGlyph();
    auto found = characters.find(shape);
    if (found == characters.end()) return std::nullopt;
    return found->second;
}

}  // namespace nimbra
