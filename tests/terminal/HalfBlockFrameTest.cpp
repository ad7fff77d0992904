#include <gtest/gtest.h>

#include <string>

#include "displays/terminal/HalfBlockFrame.h"
#include "displays/terminal/SizeMessage.h"

namespace nimbra {
namespace {

// Paints the rectangle of pixels [x1, x2) x [y1, y2).
void fillPixels(GraphicsScreen& screen, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) screen.setPixel(x, y, colour);
    }
}

// Two hex digits a cell, from `first` for `count` cells of `row`: the foreground
// colour, then the background.
std::string cellColours(const TerminalFrame& frame, int row, int first, int count) {
    std::string text;
    for (int column = first; column < first + count; ++column) {
        const TerminalCell& cell = frame.at(row, column);
        text += "0123456789ABCDEF"[cell.foreground];
        text += "0123456789ABCDEF"[cell.background];
    }
    return text;
}

TEST(HalfBlockFrame, EachCellShowsTheTwoHalvesOfAGraphicsTextCell) {
    GraphicsScreen screen;
    fillPixels(screen, 0, 0, 8, 7, 1);      // cell (1, 1): blue above
    fillPixels(screen, 0, 7, 8, 14, 4);     // red below
    fillPixels(screen, 8, 0, 16, 14, 14);   // cell (1, 2): yellow throughout
    fillPixels(screen, 16, 3, 24, 4, 12);   // cell (1, 3): one line of light red in the upper half
    fillPixels(screen, 31, 7, 32, 14, 10);  // cell (1, 4): one pixel column of green in the lower half
    fillPixels(screen, 38, 0, 39, 14, 9);   // cell (1, 5): a light blue line down its right half
    fillPixels(screen, 40, 0, 44, 7, 3);    // cell (1, 6): cyan in the upper left quarter
    fillPixels(screen, 49, 0, 50, 14, 9);   // cell (1, 7): light blue and light red lines side by side
    fillPixels(screen, 54, 0, 55, 14, 12);
    TerminalFrame frame(80, 25);
    composeHalfBlockFrame(screen, 2, frame);
    EXPECT_EQ(cellColours(frame, 0, 0, 8), "14EEC00A99309C00");
    EXPECT_EQ(frame.at(0, 0).character, U'\u2580');
    EXPECT_EQ(frame.at(0, 1).character, U' ') << "a cell of one colour is a blank";
    EXPECT_EQ(frame.at(0, 5).character, U'\u2580');
    EXPECT_EQ(frame.at(0, 6).character, U'\u258C') << "split into left and right to show both lines";
}

TEST(HalfBlockFrame, KeepsLinesOnePixelWideOnEveryEdge) {
    GraphicsScreen screen;
    screen.rectangle(0, 0, 639, 349, 5);
    screen.rectangle(6, 4, 633, 345, 6);  // an inner frame, as the full view has
    TerminalFrame frame(80, 25);
    composeHalfBlockFrame(screen, 0, frame);
    // Down the sides each line has a half of its cell; along the top and bottom the two
    // lines share the upper or lower half, and the lower colour number shows.
    for (int row = 1; row < 24; ++row) {
        EXPECT_EQ(cellColours(frame, row, 0, 1), "56") << "left edge, row " << row;
        EXPECT_EQ(cellColours(frame, row, 79, 1), "65") << "right edge, row " << row;
        EXPECT_EQ(frame.at(row, 0).character, U'\u258C') << "left edge, row " << row;
    }
    EXPECT_EQ(cellColours(frame, 0, 1, 3), "505050") << "top edge: the outer and inner lines share the upper half";
    EXPECT_EQ(cellColours(frame, 24, 1, 3), "050505") << "bottom edge";
    EXPECT_EQ(cellColours(frame, 12, 40, 1), "00");
}

TEST(HalfBlockFrame, ShowsPrintedTextAsCharactersInTheirColour) {
    GraphicsScreen screen;
    fillPixels(screen, 0, 0, 640, 350, 2);
    for (int column = 5; column <= 10; ++column) screen.drawCharacter(22, column, "NIMBRA"[column - 5], 6);
    screen.drawCharacter(1, 40, 'T', 14);
    screen.line(312, 0, 312, 13, 14);  // crosses the T's cell: it is shown as the picture
    TerminalFrame frame(80, 25);
    composeHalfBlockFrame(screen, 0, frame);
    std::u32string caption;
    for (int column = 4; column < 10; ++column) caption += frame.at(21, column).character;
    EXPECT_EQ(caption, U"NIMBRA");
    EXPECT_EQ(cellColours(frame, 21, 3, 8), "2260606060606022");
    EXPECT_EQ(frame.at(0, 39).character, U' ');
    EXPECT_EQ(cellColours(frame, 0, 39, 1), "EE");
}

TEST(HalfBlockFrame, CentresThe80By25CellsInALargerTerminal) {
    GraphicsScreen screen;
    fillPixels(screen, 0, 0, 640, 350, 4);
    screen.drawCharacter(1, 1, 'X', 15);
    TerminalFrame frame(90, 31);
    composeHalfBlockFrame(screen, 3, frame);
    EXPECT_EQ(frame.at(3, 5).character, U'X') << "the top-left cell is at row 3, column 5";
    EXPECT_EQ(cellColours(frame, 2, 5, 1), "33");
    EXPECT_EQ(cellColours(frame, 3, 4, 3), "33F044");
    EXPECT_EQ(cellColours(frame, 27, 84, 2), "4433");
    EXPECT_EQ(cellColours(frame, 28, 84, 1), "33");
}

TEST(SizeMessage, AsksForALargerTerminal) {
    TerminalFrame frame(60, 5);
    composeSizeMessage(frame);
    auto rowText = [&](int row) {
        std::string text;
        for (int column = 0; column < frame.columns; ++column) text += static_cast<char>(frame.at(row, column).character);
        return text;
    };
    EXPECT_EQ(rowText(0), std::string(60, ' '));
    EXPECT_EQ(rowText(1), "  NIMBRA needs a terminal of at least 80 x 25; this one is  ");
    EXPECT_EQ(rowText(2), "                 60 x 5. Please enlarge it.                 ");
    EXPECT_FALSE(terminalLargeEnough(79, 25));
    EXPECT_FALSE(terminalLargeEnough(80, 24));
    EXPECT_TRUE(terminalLargeEnough(80, 25));
}

}  // namespace
}  // namespace nimbra
