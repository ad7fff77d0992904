#include <gtest/gtest.h>

#include <string>

#include "terminal/HalfBlockFrame.h"
#include "terminal/SizeMessage.h"

namespace nimbra {
namespace {

// Paints the rectangle of pixels [x1, x2) x [y1, y2).
void fillPixels(GraphicsScreen& screen, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) screen.setPixel(x, y, colour);
    }
}

// One character a cell: the colour of the upper pixel as a hex digit, then the lower.
std::string cellColours(const TerminalFrame& frame, int row) {
    std::string text;
    for (int column = 0; column < frame.columns; ++column) {
        const TerminalCell& cell = frame.at(row, column);
        text += "0123456789ABCDEF"[cell.foreground];
        text += "0123456789ABCDEF"[cell.background];
    }
    return text;
}

TEST(HalfBlockFrame, KeepsTheMonitorShapeAndCentresThePicture) {
    GraphicsScreen screen;
    fillPixels(screen, 0, 0, 320, 175, 1);    // blue top left
    fillPixels(screen, 320, 0, 640, 175, 4);  // red top right
    fillPixels(screen, 0, 175, 640, 350, 14); // yellow lower half
    // 12 x 3 cells are 12 x 6 half-block pixels; a 4:3 picture takes 8 x 6 of them.
    TerminalFrame frame(12, 3);
    composeHalfBlockFrame(screen, 2, frame);
    EXPECT_EQ(cellColours(frame, 0), "222211111111444444442222");
    EXPECT_EQ(cellColours(frame, 1), "22221E1E1E1E4E4E4E4E2222");
    EXPECT_EQ(cellColours(frame, 2), "2222EEEEEEEEEEEEEEEE2222");
    EXPECT_EQ(frame.at(1, 2).character, U'\u2580');
    EXPECT_EQ(frame.at(2, 2).character, U' ') << "a cell of one colour is a blank";
}

TEST(HalfBlockFrame, SamplesNearestPixels) {
    GraphicsScreen screen;
    fillPixels(screen, 8, 0, 9, 350, 15);    // a line on a sampled column
    fillPixels(screen, 12, 0, 13, 350, 12);  // a line between two sampled columns
    // 80 x 30 cells are 80 x 60 pixels, exactly 4:3: every 8th pixel column is sampled.
    TerminalFrame frame(80, 30);
    composeHalfBlockFrame(screen, 0, frame);
    for (int row : {0, 15, 29}) {
        EXPECT_EQ(frame.at(row, 0).foreground, 0) << "row " << row;
        EXPECT_EQ(frame.at(row, 1).foreground, 15) << "row " << row;
        EXPECT_EQ(frame.at(row, 1).background, 15) << "row " << row;
        EXPECT_EQ(frame.at(row, 2).foreground, 0) << "row " << row;
    }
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
