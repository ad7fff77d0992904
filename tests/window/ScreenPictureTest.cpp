/*
 * Draws screens into a picture of one colour number per pixel and compares the pixels. A test sets
 * cells, the cursor or the mouse in the fixture, calls draw, then reads a cell back as 14 strings
 * of hex digits. The value returned by draw tells whether anything on the screen blinks, whichever
 * phase was drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/window/ScreenPicture.h"

namespace nimbra {
namespace {

constexpr std::uint8_t kFullBlock = 219;

// A text screen with one cell set, and the picture drawn of it.
class TextPicture : public ::testing::Test {
protected:
    // The view points at the fixture's own screens, so a later put or setPixel shows in the next
    // draw without setting the view again.
    TextPicture() {
        view.mode = ScreenMode::text;
        view.text = &text;
        view.graphics = &graphics;
    }
    void put(int row, int column, std::uint8_t code, std::uint8_t attribute) {
        // Rows and columns count from 1, cells from 0: row 5, column 10 is cell 4 * 80 + 9 = 329.
        text.setCell(0, (row - 1) * kTextColumns + (column - 1), makeCell(code, attribute));
    }
    BlinkUse draw(BlinkPhase phase = {}) { return drawScreenPicture(view, phase, picture); }
    // The 14 lines of one cell, one digit (hex) per pixel.
    std::vector<std::string> cell(int row, int column) const {
        // Needs a draw first, since only the values 0 to 15 have a digit. The top left pixel of
        // row 5, column 10 is 4 * 14 * 640 + 9 * 8 = 35912.
        std::vector<std::string> lines;
        for (int line = 0; line < kGlyphHeight; ++line) {
            std::string pixels;
            for (int x = 0; x < kGlyphWidth; ++x)
                pixels += "0123456789ABCDEF"[picture[((row - 1) * kGlyphHeight + line) * kGraphicsWidth +
                                                     (column - 1) * kGlyphWidth + x]];
            lines.push_back(pixels);
        }
        return lines;
    }
    static std::vector<std::string> filled(const std::string& line) { return std::vector<std::string>(14, line); }

    TextScreen text;
    GraphicsScreen graphics;
    ScreenView view;
    // 0xFF is no colour, so a pixel that was never drawn cannot pass for black.
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(kPicturePixels, 0xFF);
};

TEST_F(TextPicture, CellsInTheirAttributeColours) {
    // The low digit of the attribute is the foreground and the high one the background. A full
    // block shows only the foreground and a space only the background, so no letter shapes are
    // needed.
    put(5, 10, kFullBlock, 0x1E);  // yellow on blue
    put(5, 11, ' ', 0x1E);
    put(25, 80, kFullBlock, 0x0C);
    BlinkUse use = draw();
    EXPECT_EQ(cell(5, 10), filled("EEEEEEEE"));
    EXPECT_EQ(cell(5, 11), filled("11111111"));
    EXPECT_EQ(cell(25, 80), filled("CCCCCCCC"));
    EXPECT_EQ(cell(1, 1), filled("00000000"));  // a new screen: blanks, white on black
    EXPECT_FALSE(use.any());
}

TEST_F(TextPicture, BlinkingCellsShowTheirForegroundHalfTheTime) {
    // 0x9E is 1001 1110: the top bit blinks, the next three give background 1, the low four give
    // foreground 14.
    put(2, 2, kFullBlock, 0x9E);  // blinking yellow on blue
    put(2, 3, ' ', 0xF0);          // blink bit set: the background is only 3 bits, white
    EXPECT_TRUE(draw({true, true}).characters);
    EXPECT_EQ(cell(2, 2), filled("EEEEEEEE"));
    EXPECT_EQ(cell(2, 3), filled("77777777"));
    // The hidden phase still reports blinking characters, which tells a caller that the picture
    // will change again.
    EXPECT_TRUE(draw({false, true}).characters);
    EXPECT_EQ(cell(2, 2), filled("11111111"));
    EXPECT_EQ(cell(2, 3), filled("77777777"));
}

TEST_F(TextPicture, CursorIsABlinkingUnderlineInTheCellsForeground) {
    put(3, 4, ' ', 0x1A);
    view.cursorVisible = true;
    view.cursorRow = 3;
    view.cursorColumn = 4;
    std::vector<std::string> underlined = filled("11111111");
    // Lines count from 0, so the cursor covers the twelfth and thirteenth of the 14, in colour 10
    // from attribute 0x1A.
    underlined[11] = underlined[12] = "AAAAAAAA";
    BlinkUse use = draw({true, true});
    EXPECT_TRUE(use.cursor);
    EXPECT_FALSE(use.characters);
    EXPECT_EQ(cell(3, 4), underlined);
    draw({true, false});
    EXPECT_EQ(cell(3, 4), filled("11111111"));
}

TEST_F(TextPicture, HiddenCursorDoesNotBlink) {
    put(3, 4, ' ', 0x1A);
    // The cursor has a place but is not made visible; the place alone must neither draw nor count
    // as blinking.
    view.cursorRow = 3;
    view.cursorColumn = 4;
    EXPECT_FALSE(draw().any());
    EXPECT_EQ(cell(3, 4), filled("11111111"));
}

TEST_F(TextPicture, MousePointerInvertsItsCellWhileShown) {
    put(5, 10, ' ', 0x1E);
    // Mouse positions count 8 to a cell in both directions, unlike the picture's 14 lines: 72 / 8
    // = 9 is column 10, and 39 / 8 = 4 is row 5, which ends at 39.
    view.mouseX = 72;  // column 10
    view.mouseY = 39;  // row 5, still in the cell
    draw();
    EXPECT_EQ(cell(5, 10), filled("11111111"));
    view.mousePointerShown = true;
    draw();
    EXPECT_EQ(cell(5, 10), filled("66666666"));  // background 1 turned to 6
    EXPECT_EQ(cell(5, 11), filled("00000000"));
}

TEST_F(TextPicture, GraphicsScreenShownPixelForPixel) {
    view.mode = ScreenMode::graphics;
    graphics.setPixel(0, 0, 12);
    // The last pixel of the 640 by 350 picture: 349 * 640 + 639 = 223999, checked below as
    // kPicturePixels - 1.
    graphics.setPixel(639, 349, 9);
    graphics.setPixel(320, 175, 15);
    put(1, 1, kFullBlock, 0x8F);  // the text screen is not shown, and does not blink
    BlinkUse use = draw();
    EXPECT_FALSE(use.any());
    EXPECT_EQ(picture[0], 12);
    EXPECT_EQ(picture[1], 0);
    EXPECT_EQ(picture[kPicturePixels - 1], 9);
    EXPECT_EQ(picture[175 * kGraphicsWidth + 320], 15);
}

}  // namespace
}  // namespace nimbra
