/*
 * Checks the shapes in the font byte by byte, then how they are drawn on a GraphicsScreen and
 * recognised again. A glyph holds one byte for each pixel row, with the highest bit at the left,
 * so most checks compare whole rows. The drawing tests rely on screen rows and columns that count
 * from 1, and characterOfGlyph goes the other way, from a shape to its code.
 */
#include "machine/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "machine/GraphicsScreen.h"

namespace nimbra {
namespace {

bool blank(const Glyph& glyph) {
    return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

// Rows are compared as whole bytes, so a value of 0xFF counts only rows that are set across the
// full width.
int rowsEqualTo(const Glyph& glyph, std::uint8_t value) {
    return static_cast<int>(std::count(glyph.begin(), glyph.end(), value));
}

TEST(FontTest, BlanksAreBlankAndEveryOtherCodeShowsSomething) {
    for (int code = 0; code < 256; ++code) {
        bool shouldBeBlank = code == 0 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(blank(glyphFor(static_cast<std::uint8_t>(code))), shouldBeBlank) << "code " << code;
    }
}

// Line characters must reach the cell edges so that neighbouring cells join, and the
// double lines must be double: fonts that only approximate them fail here.
TEST(FontTest, BoxDrawingLinesJoinAndDoubleLinesAreDouble) {
    const Glyph& horizontal = glyphFor(0xC4);
    EXPECT_EQ(rowsEqualTo(horizontal, 0xFF), 1);
    EXPECT_EQ(rowsEqualTo(horizontal, 0x00), kGlyphHeight - 1);

    const Glyph& doubleHorizontal = glyphFor(0xCD);
    EXPECT_EQ(rowsEqualTo(doubleHorizontal, 0xFF), 2);
    EXPECT_EQ(rowsEqualTo(doubleHorizontal, 0x00), kGlyphHeight - 2);

    const Glyph& vertical = glyphFor(0xB3);
    // Every row equals the first, so the stroke runs unbroken from the top edge to the bottom.
    EXPECT_EQ(rowsEqualTo(vertical, vertical[0]), kGlyphHeight);
    EXPECT_NE(vertical[0], 0);

    const Glyph& doubleVertical = glyphFor(0xBA);
    EXPECT_EQ(rowsEqualTo(doubleVertical, doubleVertical[0]), kGlyphHeight);
    // Two separate strokes: the row changes from set to clear more than once.
    std::uint8_t row = doubleVertical[0];
    // The exclusive or sets a bit wherever two neighbouring pixels differ, and a stroke away from
    // the edges has two such borders. A row of 0x36, for example, gives 0x2D with four bits set,
    // which halves to two strokes.
    EXPECT_EQ(std::popcount(static_cast<std::uint8_t>(row ^ (row >> 1))) / 2, 2) << std::hex << int(row);

    // The double-line corner: both strokes reach the bottom edge, both bars the right edge.
    const Glyph& corner = glyphFor(0xC9);
    EXPECT_EQ(corner[kGlyphHeight - 1], doubleVertical[0]);
    // The lowest bit is the rightmost pixel, so this counts the rows that touch the right edge.
    EXPECT_EQ(std::count_if(corner.begin(), corner.end(), [](std::uint8_t r) { return (r & 1) != 0; }), 2);
    // A corner that opens down and right has nothing to join above it.
    EXPECT_EQ(corner[0], 0);
}

TEST(FontTest, LookAlikeCharactersHaveTheirOwnGlyphs) {
    const std::pair<int, int> pairs[] = {{0xC9, 0xDA}, {0xCD, 0xC4}, {0xBA, 0xB3}, {0xCE, 0xC5}, {0xD5, 0xD6},
                                         {0xB5, 0xB6}, {0x18, 0x1E}, {0x19, 0x1F}, {0x1A, 0x10}, {0xF9, 0x07},
                                         {0xB0, 0xB1}, {0xDD, 0xDE}};
    for (auto [one, other] : pairs) {
        EXPECT_NE(glyphFor(static_cast<std::uint8_t>(one)), glyphFor(static_cast<std::uint8_t>(other)))
            << std::hex << one << " and " << other;
    }
}

TEST(FontTest, BlocksFillTheirPartOfTheCell) {
    EXPECT_EQ(rowsEqualTo(glyphFor(0xDB), 0xFF), kGlyphHeight);
    const Glyph& lower = glyphFor(0xDC);
    const Glyph& upper = glyphFor(0xDF);
    // Together the two halves must fill each row and never overlap. The loop would pass with the
    // halves swapped, so the checks after it settle which is on top.
    for (int row = 0; row < kGlyphHeight; ++row) {
        EXPECT_EQ(lower[row] | upper[row], 0xFF) << "row " << row;
        EXPECT_EQ(lower[row] & upper[row], 0x00) << "row " << row;
    }
    EXPECT_EQ(upper[0], 0xFF);
    EXPECT_EQ(lower[kGlyphHeight - 1], 0xFF);
    // 0xF0 sets the four left pixels of a row and 0x0F the four right ones.
    EXPECT_EQ(rowsEqualTo(glyphFor(0xDD), 0xF0), kGlyphHeight);
    EXPECT_EQ(rowsEqualTo(glyphFor(0xDE), 0x0F), kGlyphHeight);
}

TEST(FontTest, DrawCharacterPutsTheGlyphInItsCellAndClearsTheRest) {
    GraphicsScreen screen;
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            // The screen is filled with colour 9 so that pixels cleared to 0 differ from those
            // left alone.
            screen.setPixel(x, y, 9);
        }
    }
    const int row = 2, column = 3;
    screen.drawCharacter(row, column, 0xC9, 14);
    const Glyph& glyph = glyphFor(0xC9);
    // With cells 8 pixels wide and 14 high, row 2 and column 3 start at y 14 and x 16.
    const int top = (row - 1) * kGlyphHeight, left = (column - 1) * kGlyphWidth;
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            bool inCell = y >= top && y < top + kGlyphHeight && x >= left && x < left + kGlyphWidth;
            // 0x80 is the leftmost pixel and moves right with x. Set bits take colour 14, clear
            // bits become 0.
            int expected = !inCell ? 9 : (glyph[y - top] & (0x80 >> (x - left))) ? 14 : 0;
            ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(FontTest, DrawCharacterInTheLastCellAndOutsideTheGrid) {
    GraphicsScreen screen;
    // The last cell covers x 632 to 639 and y 336 to 349, the bottom right corner of the screen.
    screen.drawCharacter(25, 80, 0xDB, 15);
    EXPECT_EQ(screen.pixel(639, 349), 15);
    EXPECT_EQ(screen.pixel(632, 336), 15);
    EXPECT_EQ(screen.pixel(631, 336), 0);
    // This copy is compared after four calls, each one step outside the grid, which must leave
    // every pixel alone.
    std::vector<std::uint8_t> before = screen.pixels();
    screen.drawCharacter(0, 1, 0xDB, 15);
    screen.drawCharacter(26, 1, 0xDB, 15);
    screen.drawCharacter(1, 81, 0xDB, 15);
    screen.drawCharacter(1, 0, 0xDB, 15);
    EXPECT_EQ(screen.pixels(), before);
}

TEST(FontTest, ReadsCharactersBackFromTheirGlyphsButNotBlanks) {
    for (std::uint8_t code : {'A', 'g', '.', ',', '|', '1', '/', '-', '_'}) {
        EXPECT_EQ(characterOfGlyph(glyphFor(code)), code) << "character " << code;
    }
    // The blank and the full block give no character back, although the font has a glyph for each.
    for (std::uint8_t code : {' ', '\xDB'}) {
        EXPECT_EQ(characterOfGlyph(glyphFor(code)), std::nullopt) << "character " << int(code);
    }
    // The glyph starts out empty, then two rows get only their outermost pixels.
    Glyph speck{};
    speck[3] = 0x81;
    speck[9] = 0x81;
    EXPECT_EQ(characterOfGlyph(speck), std::nullopt) << "no glyph has this shape";
}

}  // namespace
}  // namespace nimbra
