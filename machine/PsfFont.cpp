/*
 * Reads console fonts in both PSF versions and picks from a list of them a glyph for each of the
 * 256 code page 437 codes. parsePsfFont checks the header, copies the bitmaps and, if the file has
 * a character table, fills glyphOfCharacter from it. cp437GlyphsOf then looks up each code through
 * that map, or by position when the map is empty. It goes through the fonts in order and keeps the
 * best fit found for each code, so the order of the list decides between equals.
 */
#include "machine/PsfFont.h"

#include <algorithm>

#include "machine/Cp437.h"

namespace nimbra {

namespace {

constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512 = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1SequenceStart = 0xFFFE;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2SequenceStart = 0xFE;

// Lowest byte first: 20 01 00 00 (hex) gives 0x120. The caller must make sure that four bytes
// exist at `at`.
std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
        value = (value << 8) | bytes[at + k];
    }
    return value;
}

void addCharacter(PsfFont& font, char32_t character, int glyph) {
    font.glyphOfCharacter.emplace(character, glyph);  // the first glyph named for a character wins
}

// Version 1 table: per glyph, 16-bit characters up to 0xFFFF; what follows a 0xFFFE
// up to the 0xFFFF is a combining sequence, which a single cell cannot show.
void readPsf1Table(PsfFont& font, std::span<const std::uint8_t> table) {
    int glyph = 0;
    bool inSequence = false;
    // Entries past the last glyph are ignored, and so is a single byte left at the end.
    for (std::size_t at = 0; at + 1 < table.size() && glyph < font.glyphCount; at += 2) {
        std::uint16_t value = static_cast<std::uint16_t>(table[at] | (table[at + 1] << 8));
        if (value == kPsf1Separator) {
            ++glyph;
            inSequence = false;
        } else if (value == kPsf1SequenceStart) {
            inSequence = true;
        } else if (!inSequence) {
            addCharacter(font, value, glyph);
        }
    }
}

// Bytes of the UTF-8 character that begins with `lead`; 0 when it begins none.
int utf8Length(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x06) {
        return 2;
    }
    if ((lead >> 4) == 0x0E) {
        return 3;
    }
    return (lead >> 3) == 0x1E ? 4 : 0;
}

// Version 2 table: per glyph, UTF-8 characters up to the byte 0xFF, sequences after 0xFE.
void readPsf2Table(PsfFont& font, std::span<const std::uint8_t> table) {
    int glyph = 0;
    bool inSequence = false;
    std::size_t at = 0;
    while (at < table.size() && glyph < font.glyphCount) {
        std::uint8_t lead = table[at];
        // Both markers are handled before decoding, because neither byte can begin a UTF-8
        // character and utf8Length would have them skipped as stray.
        if (lead == kPsf2Separator) {
            ++glyph;
            inSequence = false;
            ++at;
            continue;
        }
        if (lead == kPsf2SequenceStart) {
            inSequence = true;
            ++at;
            continue;
        }
        int length = utf8Length(lead);
        if (length == 0 || at + length > table.size()) {
            ++at;  // a stray byte: skip it
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            std::uint8_t next = table[at + k];
            valid = valid && (next & 0xC0) == 0x80;
            character = (character << 6) | (next & 0x3F);
        }
        if (valid && !inSequence) {
            addCharacter(font, character, glyph);
        }
        // After a broken character only its lead byte is passed over. The bytes behind it are read
        // again, since one may be the separator, and missing that would give all later characters
        // to the wrong glyph.
        at += valid ? length : 1;
    }
}

}  // namespace

// On failure `error` says why and there is no value; on success `error` is left as it was.
std::optional<PsfFont> parsePsfFont(std::span<const std::uint8_t> bytes, std::string& error) {
    PsfFont font;
    std::size_t headerSize = 0;
    bool hasTable = false;
    bool version1 = false;
    if (bytes.size() >= 4 && bytes[0] == kPsf1Magic[0] && bytes[1] == kPsf1Magic[1]) {
        version1 = true;
        headerSize = 4;
        font.width = 8;
        font.height = bytes[3];
        // Version 1 glyphs are 8 pixels wide, so each row takes one byte and the height is also
        // the glyph size.
        font.bytesPerGlyph = bytes[3];
        font.glyphCount = (bytes[2] & kPsf1Has512) ? 512 : 256;
        hasTable = (bytes[2] & kPsf1HasTable) != 0;
    } else if (bytes.size() >= 32 && std::equal(kPsf2Magic, kPsf2Magic + 4, bytes.begin())) {
        // Bitmaps begin where the header says it ends, which may lie beyond the 32 bytes read
        // here.
        headerSize = little32(bytes, 8);
        hasTable = (little32(bytes, 12) & kPsf2HasTable) != 0;
        std::uint32_t count = little32(bytes, 16);
        std::uint32_t glyphBytes = little32(bytes, 20);
        std::uint32_t height = little32(bytes, 24);
        std::uint32_t width = little32(bytes, 28);
        // Rows are padded to whole bytes: 8 x 14 needs 14 bytes a glyph, 9 x 16 needs 2 * 16 = 32.
        // The upper limits also keep the casts to int below in range.
        if (headerSize < 32 || count == 0 || count > 65536 || width == 0 || width > 64 || height == 0 ||
            height > 64 || glyphBytes != (width + 7) / 8 * height) {
            error = "the font header is not valid";
            return std::nullopt;
        }
        font.glyphCount = static_cast<int>(count);
        font.bytesPerGlyph = static_cast<int>(glyphBytes);
        font.height = static_cast<int>(height);
        font.width = static_cast<int>(width);
    } else {
        error = "not a console font file";
        return std::nullopt;
    }
    // Only version 1 can get here with no rows; the version 2 check has already refused them.
    if (font.height == 0) {
        error = "the font has no rows";
        return std::nullopt;
    }
    std::size_t bitmapBytes = static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
    // The header size is compared first, so the subtraction cannot wrap below zero.
    if (bytes.size() < headerSize || bytes.size() - headerSize < bitmapBytes) {
        error = "the font file is cut short";
        return std::nullopt;
    }
    auto bitmaps = bytes.subspan(headerSize, bitmapBytes);
    // The font keeps its own copy, so the caller may drop `bytes` afterwards.
    font.bitmaps.assign(bitmaps.begin(), bitmaps.end());
    if (hasTable) {
        auto table = bytes.subspan(headerSize + bitmapBytes);
        if (version1) {
            readPsf1Table(font, table);
        } else {
            readPsf2Table(font, table);
        }
    }
    return font;
}

// Stands in for each code that no font in the list can show.
const Glyph kMissingGlyph = {0x00, 0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE, 0x00, 0x00};

namespace {

// The glyph number that shows `code`, -1 when the font has none; a character that
// stands for the same code (an alias) serves when the font lacks the usual one.
int glyphNumberOf(const PsfFont& font, int code) {
    // Without a character table the position of a glyph is its code.
    if (font.glyphOfCharacter.empty()) {
        return code < font.glyphCount ? code : -1;
    }
    if (auto found = font.glyphOfCharacter.find(cp437ToUnicode(static_cast<std::uint8_t>(code)));
        found != font.glyphOfCharacter.end()) {
        return found->second;
    }
    // Only when the usual character is absent is the whole map searched. Taking the lowest glyph
    // number keeps the result independent of the map's unspecified order.
    int best = -1;
    for (const auto& [character, glyph] : font.glyphOfCharacter) {
        if (unicodeToCp437(character) == code && (best < 0 || glyph < best)) {
            best = glyph;
        }
    }
    return best;
}

// These two may have an empty bitmap and still count as properly drawn.
bool isBlankCharacter(char32_t character) { return character == U' ' || character == U'\u00A0'; }

// The height must match exactly, but a narrower font is accepted. One byte per row is required
// because glyphBitmap copies one byte for each row of the cell.
bool fitsCell(const PsfFont& font) {
    return font.height == kGlyphHeight && font.width <= kGlyphWidth && font.bytesPerGlyph == kGlyphHeight;
}

Glyph glyphBitmap(const PsfFont& font, int glyph) {
    // Bits right of a narrow font's width are padding.
    auto mask = static_cast<std::uint8_t>(0xFF << (kGlyphWidth - font.width));
    auto first = font.bitmaps.begin() + static_cast<std::ptrdiff_t>(glyph) * font.bytesPerGlyph;
    Glyph bitmap{};
    std::transform(first, first + kGlyphHeight, bitmap.begin(),
                   [mask](std::uint8_t row) { return static_cast<std::uint8_t>(row & mask); });
    return bitmap;
}

}  // namespace

// Works through each font twice: the first pass finds the glyph of every code and which glyphs are
// shared, the second rates and stores them. Sharing must be known in full before any rating, as a
// later code can turn an earlier code's glyph into a shared one.
Cp437Glyphs cp437GlyphsOf(std::span<const PsfFont> fonts) {
    Cp437Glyphs result;
    result.glyphs.fill(kMissingGlyph);
    result.fit.fill(GlyphFit::missing);
    result.font.fill(-1);
    for (int index = 0; index < static_cast<int>(fonts.size()); ++index) {
        const PsfFont& font = fonts[index];
        // A font of another cell size is passed over, yet it keeps its place in the numbering that
        // result.font uses.
        if (!fitsCell(font)) {
            continue;
        }
        std::array<int, 256> glyphs{};
        std::unordered_map<int, char32_t> characterOfGlyph;
        std::unordered_map<int, bool> glyphShared;
        for (int code = 0; code < 256; ++code) {
            glyphs[code] = glyphNumberOf(font, code);
            // The number is used to index the bitmaps, so one outside the font is treated as no
            // glyph.
            if (glyphs[code] < 0 || glyphs[code] >= font.glyphCount) {
                glyphs[code] = -1;
                continue;
            }
            char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(code));
            auto [seen, first] = characterOfGlyph.emplace(glyphs[code], character);
            // One glyph serving two different characters cannot be exact for both, so every code
            // that uses it is rated approximate. Codes standing for the same character do not
            // count as sharing.
            if (!first && seen->second != character) {
                glyphShared[glyphs[code]] = true;
            }
        }
        for (int code = 0; code < 256; ++code) {
            if (glyphs[code] < 0) {
                continue;
            }
            Glyph bitmap = glyphBitmap(font, glyphs[code]);
            char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(code));
            // An empty bitmap for a visible character is only approximate, so a later font that
            // really draws it can take over.
            bool blankForVisible = bitmap == Glyph{} && !isBlankCharacter(character);
            bool approximate = glyphShared.contains(glyphs[code]) || blankForVisible;
            GlyphFit fit = approximate ? GlyphFit::approximate : GlyphFit::own;
            // Relies on the GlyphFit values rising from missing through approximate to own. Only a
            // strictly better fit replaces: an own glyph in the second font displaces an
            // approximate one from the first, but an own glyph in a third changes nothing.
            if (fit > result.fit[code]) {
                result.glyphs[code] = bitmap;
                result.fit[code] = fit;
                result.font[code] = index;
            }
        }
    }
    return result;
}

}  // namespace nimbra
