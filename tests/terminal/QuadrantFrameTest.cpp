#include <gtest/gtest.h>

#include <array>
#include <string>

#include "displays/terminal/QuadrantFrame.h"

namespace nimbra {
namespace {

// Paints the rectangle of pixels [x1, x2) x [y1, y2).
void fillPixels(GraphicsScreen& screen, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) screen.setPixel(x, y, colour);
    }
}

// The colours a cell shows in its quadrants, as four hex digits: upper left, upper
// right, lower left, lower right. The block characters are the half and full blocks and
// the quadrants U+2596-U+259F; any other character shows its background.
std::string quadrants(const TerminalCell& cell) {
    struct Block {
        char32_t character;
        int mask;  // the quadrants in the foreground: 1 upper left, 2 upper right, 4 lower left, 8 lower right
    };
    constexpr Block kBlocks[] = {
        {U'\u2598', 1},  {U'\u259D', 2},  {U'\u2580', 3},  {U'\u2596', 4},  {U'\u258C', 5},
        {U'\u259E', 6},  {U'\u259B', 7},  {U'\u2597', 8},  {U'\u259A', 9},  {U'\u2590', 10},
        {U'\u259C', 11}, {U'\u2584', 12}, {U'\u2599', 13}, {U'\u259F', 14}, {U'\u2588', 15},
    };
    int mask = 0;
    for (const Block& block : kBlocks)
        if (block.character == cell.character) mask = block.mask;
    std::string text;
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        text += "0123456789ABCDEF"[(mask >> quadrant & 1) != 0 ? cell.foreground : cell.background];
    return text;
}

// The quadrants of `count` cells of `row` from `first`, a blank between cells.
std::string rowQuadrants(const TerminalFrame& frame, int row, int first, int count) {
    std::string text;
    for (int column = first; column < first + count; ++column) {
        if (column > first) text += ' ';
        text += quadrants(frame.at(row, column));
    }
    return text;
}

// Each 8 x 14 text cell of the graphics screen is one terminal cell of 2 x 2 pixels,
// each pixel 4 x 7 of the screen's.
TEST(QuadrantFrame, EachCellShowsTwoByTwoPixelsOfAGraphicsTextCell) {
    GraphicsScreen screen;
    fillPixels(screen, 0, 0, 8, 14, 4);     // cell 1: red, blue in the upper left
    fillPixels(screen, 0, 0, 4, 7, 1);
    fillPixels(screen, 8, 0, 16, 14, 14);   // cell 2: yellow throughout
    fillPixels(screen, 16, 3, 24, 4, 12);   // cell 3: a line of light red across the upper half
    fillPixels(screen, 24, 0, 28, 7, 3);    // cell 4: cyan upper left and lower right
    fillPixels(screen, 28, 7, 32, 14, 3);
    fillPixels(screen, 35, 0, 36, 14, 10);  // cell 5: a green line down the left half
    fillPixels(screen, 40, 0, 41, 14, 5);   // cell 6: a magenta line down the left edge meets a
    fillPixels(screen, 40, 3, 48, 4, 6);    // brown line going right in the upper half
    TerminalFrame frame(80, 25);
    composeQuadrantFrame(screen, 2, frame);
    EXPECT_EQ(rowQuadrants(frame, 0, 0, 6), "1444 EEEE CC00 3003 A0A0 5655");
    EXPECT_EQ(frame.at(0, 1).character, U' ') << "a cell of one colour is a blank";
    EXPECT_EQ(frame.at(0, 3).character, U'\u259A') << "a diagonal pair, in one character";
}

// The full view's frame: an outer line round the screen and an inner one a few pixels
// in, with a box's line meeting the left side, as the legend's does.
TEST(QuadrantFrame, KeepsLinesOnePixelWideAndWhereTheyMeet) {
    GraphicsScreen screen;
    screen.rectangle(0, 0, 639, 349, 5);
    screen.rectangle(6, 4, 633, 345, 6);
    screen.line(0, 80, 120, 80, 6);  // meets the left side in the lower half of row 6
    TerminalFrame frame(80, 25);
    composeQuadrantFrame(screen, 0, frame);
    for (int row = 1; row < 24; ++row) {
        EXPECT_EQ(quadrants(frame.at(row, 0)).substr(0, 1), "5") << "left edge, upper half, row " << row;
        EXPECT_EQ(quadrants(frame.at(row, 0)).substr(2, 1), "5") << "left edge, lower half, row " << row;
        EXPECT_EQ(quadrants(frame.at(row, 79)).substr(1, 1), "5") << "right edge, upper half, row " << row;
        EXPECT_EQ(quadrants(frame.at(row, 79)).substr(3, 1), "5") << "right edge, lower half, row " << row;
    }
    for (int column = 1; column < 79; ++column) {
        EXPECT_EQ(quadrants(frame.at(0, column)).substr(0, 2), "55") << "top edge, column " << column;
        EXPECT_EQ(quadrants(frame.at(24, column)).substr(2, 2), "55") << "bottom edge, column " << column;
    }
    EXPECT_EQ(rowQuadrants(frame, 5, 0, 3), "5656 0066 0066") << "the box's line goes on from the left side";
    EXPECT_EQ(quadrants(frame.at(12, 40)), "0000");
}

TEST(QuadrantFrame, ShowsPrintedTextAsCharactersInTheirColour) {
    GraphicsScreen screen;
    fillPixels(screen, 0, 0, 640, 350, 2);
    for (int column = 5; column <= 10; ++column) screen.drawCharacter(22, column, "NIMBRA"[column - 5], 6);
    screen.drawCharacter(1, 40, 'T', 14);
    screen.line(312, 0, 312, 13, 14);  // crosses the T's cell: it is shown as the picture
    TerminalFrame frame(80, 25);
    composeQuadrantFrame(screen, 0, frame);
    std::u32string caption;
    for (int column = 4; column < 10; ++column) caption += frame.at(21, column).character;
    EXPECT_EQ(caption, U"NIMBRA");
    for (int column = 4; column < 10; ++column) {
        EXPECT_EQ(frame.at(21, column).foreground, 6);
        EXPECT_EQ(frame.at(21, column).background, 0);
    }
    EXPECT_EQ(quadrants(frame.at(21, 3)), "2222");
    EXPECT_EQ(quadrants(frame.at(0, 39)), "EEEE");
}

struct ScaleCase {
    const char* name;
    int columns, rows;
    int scale;
    int top, left;  // the picture's first cell
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& testCase) { return out << testCase.name; }

class QuadrantFrameScale : public ::testing::TestWithParam<ScaleCase> {};

// A black picture with a yellow pixel in its top-left corner, a red one in its
// bottom-right corner, and an X printed in the middle of its top row: it stays a
// character at every scale, as the font's pixels made so small could not be read.
TEST_P(QuadrantFrameScale, DrawsAtTheLargestScaleThatFitsCentred) {
    const ScaleCase& c = GetParam();
    GraphicsScreen screen;
    screen.drawCharacter(1, 40, 'X', 15);
    screen.setPixel(0, 0, 14);
    screen.setPixel(639, 349, 4);
    TerminalFrame frame(c.columns, c.rows);
    composeQuadrantFrame(screen, 3, frame);
    EXPECT_EQ(quadrantScale(c.columns, c.rows), c.scale);
    int bottom = c.top + 25 * c.scale - 1, right = c.left + 80 * c.scale - 1;
    EXPECT_EQ(quadrants(frame.at(c.top, c.left)), "E000");
    EXPECT_EQ(quadrants(frame.at(bottom, right)), "0004");
    if (c.top > 0) {
        EXPECT_EQ(quadrants(frame.at(c.top - 1, c.left)), "3333") << "the border above";
    }
    if (c.left > 0) {
        EXPECT_EQ(quadrants(frame.at(c.top, c.left - 1)), "3333") << "the border beside";
    }
    if (bottom + 1 < c.rows) {
        EXPECT_EQ(quadrants(frame.at(bottom + 1, right)), "3333") << "the border below";
    }
    if (right + 1 < c.columns) {
        EXPECT_EQ(quadrants(frame.at(bottom, right + 1)), "3333") << "the border beside";
    }
    // The printed X: in the first cell of the middle row of the cells of its text cell,
    // the others blank on black.
    int textTop = c.top, textLeft = c.left + 39 * c.scale;
    for (int row = 0; row < c.scale; ++row)
        for (int column = 0; column < c.scale; ++column) {
            const TerminalCell& cell = frame.at(textTop + row, textLeft + column);
            bool first = row == (c.scale - 1) / 2 && column == 0;
            EXPECT_EQ(cell.character, first ? U'X' : U' ') << row << ", " << column;
            EXPECT_EQ(cell.background, 0) << row << ", " << column;
        }
    EXPECT_EQ(frame.at(textTop + (c.scale - 1) / 2, textLeft).foreground, 15);
}

INSTANTIATE_TEST_SUITE_P(Sizes, QuadrantFrameScale,
                         ::testing::Values(ScaleCase{"smallest", 80, 25, 1, 0, 0},
                                           ScaleCase{"larger_but_not_twice", 159, 49, 1, 12, 39},
                                           ScaleCase{"twice", 160, 50, 2, 0, 0},
                                           ScaleCase{"twice_with_room", 170, 53, 2, 1, 5},
                                           ScaleCase{"wide_but_not_tall", 400, 60, 2, 5, 120},
                                           ScaleCase{"three_times", 240, 75, 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbra
