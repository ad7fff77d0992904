/*
 * Builds small PSF fonts in memory and checks how they are parsed and then merged into one glyph
 * for each code page 437 code. The bytes come from psf2Font or are put together by hand, parsed
 * turns them into a PsfFont, and cp437GlyphsOf picks from one or several fonts in their order. Its
 * result tells, for a code, the glyph, how well it fits and the index of the font it came from.
 * The built glyphs differ in their row value, so a comparison with stripes shows which one was
 * taken.
 */
#include "machine/PsfFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/Cp437.h"

namespace nimbra {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A glyph whose every row is `value`, easy to recognise after the conversion.
Glyph stripes(std::uint8_t value) {
    Glyph glyph;
    glyph.fill(value);
    return glyph;
}

void appendLittle32(Bytes& bytes, std::uint32_t value) {
    // Lowest byte first, whatever the byte order of the machine running the test.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void appendUtf8(Bytes& bytes, char32_t character) {
    std::string text = utf8Of(character);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A version 2 font of 8 x `height` glyphs; glyph i has rows of value 0x11 * (i + 1)
// and shows the characters of characters[i].
Bytes psf2Font(const std::vector<std::vector<char32_t>>& characters, std::uint32_t height = 14) {
    // These four bytes mark a version 2 font. With the seven 32-bit fields after them they make
    // the 32 bytes given as header size, so the glyphs start at offset 32; tests that patch or cut
    // the bytes rely on this.
    Bytes bytes = {0x72, 0xB5, 0x4A, 0x86};
    appendLittle32(bytes, 0);   // version
    appendLittle32(bytes, 32);  // header size
    appendLittle32(bytes, 1);   // has a character table
    appendLittle32(bytes, static_cast<std::uint32_t>(characters.size()));
    // A row of 8 pixels is one byte, so a glyph has as many bytes as rows.
    appendLittle32(bytes, height);  // bytes per glyph
    appendLittle32(bytes, height);
    appendLittle32(bytes, 8);
    for (std::size_t glyph = 0; glyph < characters.size(); ++glyph) {
        // Glyph 0 has rows of 0x11, glyph 1 of 0x22 and so on. The product fits a byte for up to
        // fifteen glyphs; past that the cast drops the high bits.
        bytes.insert(bytes.end(), height, static_cast<std::uint8_t>(0x11 * (glyph + 1)));
    }
    for (const auto& list : characters) {
        for (char32_t character : list) {
            appendUtf8(bytes, character);
        }
        // 0xFF ends the list of one glyph. It cannot occur inside UTF-8 text, so it is never
        // mistaken for part of a character.
        bytes.push_back(0xFF);
    }
    return bytes;
}

PsfFont parsed(const Bytes& bytes) {
    std::string error;
    auto font = parsePsfFont(bytes, error);
    // An ASSERT cannot be used in a function that returns a value, so a refused font is reported
    // here and an empty one handed back.
    EXPECT_TRUE(font.has_value()) << error;
    return font.value_or(PsfFont{});
}

TEST(PsfFontTest, MissingCharactersShowTheBox) {
    PsfFont font = parsed(psf2Font({{U'A'}, {U'\u2502'}}));
    Cp437Glyphs glyphs = cp437GlyphsOf(std::span(&font, 1));
    EXPECT_EQ(glyphs.glyphs['A'], stripes(0x11));
    EXPECT_EQ(glyphs.fit['A'], GlyphFit::own);
    // Code 0xB3 is the vertical line U+2502, the font's second glyph. Code 0xC9 is the double-line
    // corner U+2554, which this font lacks.
    EXPECT_EQ(glyphs.glyphs[0xB3], stripes(0x22));
    EXPECT_EQ(glyphs.glyphs[0xC9], kMissingGlyph);
    EXPECT_EQ(glyphs.fit[0xC9], GlyphFit::missing);
    // No font gave this glyph, which the index -1 expresses.
    EXPECT_EQ(glyphs.font[0xC9], -1);
    EXPECT_EQ(glyphs.glyphs['B'], kMissingGlyph);
}

// Top and bottom bars alike, and between them only the two ends of the bar.
TEST(PsfFontTest, MissingGlyphIsABoxOutline) {
    auto drawn = [](std::uint8_t row) { return row != 0; };
    auto top = std::find_if(kMissingGlyph.begin(), kMissingGlyph.end(), drawn);
    // The base of a reverse iterator lies one past the element found, hence the step back to the
    // last drawn row itself.
    auto bottom = std::find_if(kMissingGlyph.rbegin(), kMissingGlyph.rend(), drawn).base() - 1;
    // At least six rows lie between the bars, so the loop below has sides to look at.
    ASSERT_LT(top + 6, bottom);
    std::uint8_t bar = *top;
    EXPECT_EQ(*bottom, bar);
    // A bit survives when its left neighbour is clear, and for the right end when its right
    // neighbour is clear. A bar of 0x7E gives 0x40 and 0x02, so each row between the bars would
    // have to be 0x42.
    auto leftEnd = static_cast<std::uint8_t>(bar & ~(bar >> 1));
    auto rightEnd = static_cast<std::uint8_t>(bar & ~(bar << 1));
    EXPECT_NE(leftEnd, rightEnd);
    for (auto row = top + 1; row != bottom; ++row) {
        EXPECT_EQ(*row, leftEnd | rightEnd) << "row " << (row - kMissingGlyph.begin());
    }
}

TEST(PsfFontTest, BlankGlyphForAVisibleCharacterIsAnApproximation) {
    Bytes first = psf2Font({{U'\u00B6'}, {U' '}});
    // The 28 bytes after the header are two glyphs of 14 rows; the character table behind them
    // stays, so the font still claims to show both characters.
    std::fill(first.begin() + 32, first.begin() + 32 + 28, 0);  // both glyphs blank
    std::vector<PsfFont> fonts = {parsed(first), parsed(psf2Font({{U'\u00B6'}}))};
    Cp437Glyphs glyphs = cp437GlyphsOf(fonts);
    // Code 0x14 is the pilcrow U+00B6. The first font lists it but draws nothing, so the glyph
    // comes from the second.
    EXPECT_EQ(glyphs.glyphs[0x14], stripes(0x11));
    EXPECT_EQ(glyphs.font[0x14], 1);
    EXPECT_EQ(glyphs.fit[' '], GlyphFit::own);  // a blank is right for the blank
    EXPECT_EQ(glyphs.font[' '], 0);
}

TEST(PsfFontTest, AGlyphSharedByTwoCharactersIsTakenFromAFontWithOwnGlyphs) {
    // The first font shows the double-line corner with its single-line corner.
    PsfFont approximating = parsed(psf2Font({{U'A'}, {U'\u250C', U'\u2554'}}));
    // The order differs from the first font on purpose of the checks below: A is 0x11 there and
    // 0x33 here, so its rows tell the fonts apart.
    PsfFont complete = parsed(psf2Font({{U'\u2554'}, {U'\u250C'}, {U'A'}, {U'B'}}));
    std::vector<PsfFont> fonts = {approximating, complete};
    Cp437Glyphs alone = cp437GlyphsOf(std::span(fonts.data(), 1));
    // With no other font to turn to, the shared glyph still serves, marked approximate instead of
    // missing.
    EXPECT_EQ(alone.fit[0xC9], GlyphFit::approximate);
    EXPECT_EQ(alone.glyphs[0xC9], stripes(0x22));

    Cp437Glyphs both = cp437GlyphsOf(fonts);
    // The second font has a glyph for U+2554 alone, and that beats the shared one of the earlier
    // font.
    EXPECT_EQ(both.glyphs[0xC9], stripes(0x11));
    EXPECT_EQ(both.glyphs[0xDA], stripes(0x22));
    EXPECT_EQ(both.font[0xC9], 1);
    EXPECT_EQ(both.glyphs['A'], stripes(0x11));  // the first font keeps what it has
    EXPECT_EQ(both.font['A'], 0);
    EXPECT_EQ(both.glyphs['B'], stripes(0x44));  // and the second fills in
}

TEST(PsfFontTest, AliasServesWhenTheUsualCharacterIsAbsent) {
    // Code 0x10 is usually U+25BA and code 0xE1 U+00DF; the font has just a similar triangle and
    // the Greek beta.
    PsfFont font = parsed(psf2Font({{U'\u25B6'}, {U'\u03B2'}}));
    Cp437Glyphs glyphs = cp437GlyphsOf(std::span(&font, 1));
    EXPECT_EQ(glyphs.glyphs[0x10], stripes(0x11));
    EXPECT_EQ(glyphs.glyphs[0xE1], stripes(0x22));
}

TEST(PsfFontTest, Version1FontWithTableAndSequences) {
    Bytes bytes = {0x36, 0x04, 0x02, 14};  // 256 glyphs, a table, 14 rows
    for (int glyph = 0; glyph < 256; ++glyph) {
        bytes.insert(bytes.end(), 14, static_cast<std::uint8_t>(glyph));
    }
    auto add16 = [&bytes](std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    // The table is read in glyph order, so a glyph without characters still needs its closing
    // 0xFFFF to keep the later ones in step.
    for (int glyph = 0; glyph < 256; ++glyph) {
        if (glyph == 0x41) {
            add16(0x0041);
        } else if (glyph == 0x50) {
            // A sequence (a letter and a combining mark) names no single character.
            add16(0xFFFE);
            add16(0x0042);
            add16(0x0301);
        } else if (glyph == 0x60) {
            add16(0x2551);
            add16(0x2016);
        }
        add16(0xFFFF);
    }
    PsfFont font = parsed(bytes);
    EXPECT_EQ(font.glyphCount, 256);
    // U+0041, U+2551 and U+2016 remain. The two characters of the sequence are not entered, which
    // is why B is missing below.
    EXPECT_EQ(font.glyphOfCharacter.size(), 3u);
    Cp437Glyphs glyphs = cp437GlyphsOf(std::span(&font, 1));
    EXPECT_EQ(glyphs.glyphs['A'], stripes(0x41));
    EXPECT_EQ(glyphs.glyphs[0xBA], stripes(0x60));
    EXPECT_EQ(glyphs.fit['B'], GlyphFit::missing);
}

TEST(PsfFontTest, FontWithoutTableIsInCodeOrder) {
    Bytes bytes = {0x36, 0x04, 0x00, 14};
    for (int glyph = 0; glyph < 256; ++glyph) {
        // Row values fall as codes rise, so code 0xC9 (201) has to show 54; a table counted from
        // the wrong end would show 201.
        bytes.insert(bytes.end(), 14, static_cast<std::uint8_t>(255 - glyph));
    }
    PsfFont font = parsed(bytes);
    Cp437Glyphs glyphs = cp437GlyphsOf(std::span(&font, 1));
    EXPECT_EQ(glyphs.glyphs[0xC9], stripes(255 - 0xC9));
    EXPECT_EQ(glyphs.fit[0x41], GlyphFit::own);
}

TEST(PsfFontTest, FontOfAnotherSizeShowsNothing) {
    // Parsing accepts 16 rows and keeps that height. It is the merging that passes the font over,
    // without cropping or scaling its glyphs.
    PsfFont font = parsed(psf2Font({{U'A'}}, 16));
    EXPECT_EQ(font.height, 16);
    Cp437Glyphs glyphs = cp437GlyphsOf(std::span(&font, 1));
    EXPECT_EQ(glyphs.fit['A'], GlyphFit::missing);
    EXPECT_EQ(glyphs.glyphs['A'], kMissingGlyph);
}

TEST(PsfFontTest, DamagedFilesAreRejected) {
    Bytes whole = psf2Font({{U'A'}, {U'B'}});
    // The whole font is 32 bytes of header, 28 of glyphs and then the table, so a cut at 32 leaves
    // no glyph and a cut at 40 ends inside the first.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"not a font", {'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
        {"header only", Bytes(whole.begin(), whole.begin() + 32)},
        {"glyphs cut short", Bytes(whole.begin(), whole.begin() + 40)},
        {"version 1 cut short", {0x36, 0x04, 0x00, 14, 1, 2, 3}},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(parsePsfFont(bytes, error).has_value()) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    Bytes badSize = whole;
    // Offset 20 is the low byte of that field, 14 before the change, while 14 rows of one byte
    // still ask for 14.
    badSize[20] = 15;  // bytes per glyph no longer match width and height
    std::string error;
    EXPECT_FALSE(parsePsfFont(badSize, error).has_value());
}

}  // namespace
}  // namespace nimbra
