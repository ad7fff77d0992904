/*
 * Checks what the frame writer sends for a text screen, from composing the frame to the bytes on
 * the wire. Some checks feed those bytes to a replica terminal and read back its cells, others
 * compare the bytes exactly. A writer is kept across several sends where the test is about what it
 * leaves out, since its output depends on the frame it sent before.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TerminalReplica.h"
#include "displays/terminal/FrameWriter.h"
#include "displays/terminal/TextFrame.h"

namespace nimbra {
namespace {

using testing::TerminalReplica;

// Writes `text` on page 0 of the screen from (row, column), 1-based, in `attribute`.
void put(TextScreen& screen, int row, int column, const std::string& text, std::uint8_t attribute) {
    // Turns the 1-based position into a cell index: row 3, column 79 starts at 2 * 80 + 78 = 238.
    // The cast keeps bytes such as 0xC9 from turning negative where char is signed.
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        screen.setCell(0, (row - 1) * kTextColumns + column - 1 + static_cast<int>(offset),
                       makeCell(static_cast<std::uint8_t>(text[offset]), attribute));
    }
}

// Composes a new frame each time, so what is remembered between calls is in the writer alone.
std::string sendFrame(FrameWriter& writer, const TextScreen& screen, int columns, int rows, int border) {
    TerminalFrame frame(columns, rows);
    composeTextFrame(screen, border, frame);
    std::string out;
    writer.update(frame, out);
    return out;
}

struct DepthCase {
    ColourDepth depth;
    const char* name;
};

class TextOnTheWire : public ::testing::TestWithParam<DepthCase> {};

// The low four bits of an attribute are the foreground, the next three the background and the top
// bit blink: 0x1E is 14 on 1, and 0x8A is 10 on 0, blinking. Both colour depths must read back as
// the same numbers.
TEST_P(TextOnTheWire, ShowsCodePage437InTheStandardColours) {
    TextScreen screen;
    screen.fill(0, makeCell(' ', 0x07));
    put(screen, 1, 1, "\xC9\xCD\xBB", 0x1E);       // double box corners, yellow on blue
    put(screen, 2, 1, "\xBA\x07\xBA", 0x4F);       // sides and the bullet, bright white on red
    put(screen, 3, 79, "\x1A\xDB", 0x36);          // arrow and full block, brown on cyan
    put(screen, 25, 80, "\xB0", 0x8A);             // light shade blinking, light green on black
    FrameWriter writer(GetParam().depth);
    // In 82 x 27 cells the 80 x 25 screen stands one cell in from the top and the left.
    TerminalReplica terminal(82, 27);
    terminal.feed(sendFrame(writer, screen, 82, 27, 5));
    auto at = [&](int row, int column) { return terminal.at(row + 1, column + 1); };

    EXPECT_EQ(terminal.rowText(1).substr(1, 4), U"\u2554\u2550\u2557 ");
    // Byte 0x07 in a cell has to arrive as the bullet character, not as a bell.
    EXPECT_EQ(terminal.rowText(2).substr(1, 3), U"\u2551\u2022\u2551");
    EXPECT_EQ(terminal.rowText(3).substr(79, 2), U"\u2192\u2588");
    EXPECT_EQ(at(24, 79).character, U'\u2591');
    EXPECT_EQ(at(0, 1).foreground, 14);
    EXPECT_EQ(at(0, 1).background, 1);
    EXPECT_EQ(at(1, 1).foreground, 15);
    EXPECT_EQ(at(1, 1).background, 4);
    EXPECT_EQ(at(2, 79).foreground, 6);
    EXPECT_EQ(at(2, 79).background, 3);
    EXPECT_EQ(at(24, 79).foreground, 10);
    EXPECT_TRUE(at(24, 79).blink);
    // The neighbouring cell shows that blink does not spread beyond the cell that asked for it.
    EXPECT_FALSE(at(24, 78).blink);
    EXPECT_EQ(at(10, 10).foreground, 7);
    EXPECT_EQ(at(10, 10).background, 0);
    // Around the 80 x 25 cells the border colour shows, on every side.
    for (auto [row, column] : {std::pair{0, 0}, {0, 81}, {26, 0}, {26, 81}, {13, 0}, {13, 81}}) {
        EXPECT_EQ(terminal.at(row, column).background, 5) << row << ", " << column;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(terminal.unknown.empty()) << terminal.unknown.front();
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Depths, TextOnTheWire,
                         ::testing::Values(DepthCase{ColourDepth::ansi16, "ansi"},
                                           DepthCase{ColourDepth::trueColour, "truecolour"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameWriter, SendsOnlyTheCellsThatChanged) {
    TextScreen screen;
    screen.fill(0, makeCell(' ', 0x07));
    FrameWriter writer(ColourDepth::ansi16);
    // The first send gives the writer a frame to compare with; its output is not needed.
    sendFrame(writer, screen, 80, 25, 0);

    EXPECT_EQ(sendFrame(writer, screen, 80, 25, 0), "") << "nothing changed, nothing sent";
    put(screen, 3, 5, "X", 0x04);
    // Attribute 0x04 is red on black, and standard red 4 is ANSI 1, hence 31 and 40.
    EXPECT_EQ(sendFrame(writer, screen, 80, 25, 0), "\x1b[3;5H\x1b[0;31;40mX");
    put(screen, 3, 6, "YZ", 0x04);
    put(screen, 7, 1, "Q", 0x04);
    EXPECT_EQ(sendFrame(writer, screen, 80, 25, 0), "\x1b[3;6HYZ\x1b[7;1HQ")
        << "the colours are still set; the cursor moves only over unchanged cells";
}

TEST(FrameWriter, SendsEverythingAfterInvalidateOrResize) {
    TextScreen screen;
    screen.fill(0, makeCell('.', 0x07));
    FrameWriter writer(ColourDepth::ansi16);
    sendFrame(writer, screen, 80, 25, 0);
    writer.invalidate();
    TerminalReplica terminal(80, 25);
    // The frame itself has not changed, so without the invalidate nothing would be sent and this
    // text would stay in the top row.
    terminal.feed("garbage left by another program");
    terminal.feed(sendFrame(writer, screen, 80, 25, 0));
    EXPECT_EQ(terminal.rowText(0), std::u32string(80, U'.'));
    EXPECT_EQ(terminal.rowText(24), std::u32string(80, U'.'));

    TerminalReplica larger(90, 30);
    // The new size alone must cause a full send, as this replica starts blank. The margins are (90
    // - 80) / 2 = 5 columns and (30 - 25) / 2 = 2 rows, rounded down, so the text covers rows 2 to
    // 26 and the border colour shows around it.
    larger.feed(sendFrame(writer, screen, 90, 30, 2));
    EXPECT_EQ(larger.rowText(2).substr(5, 80), std::u32string(80, U'.')) << "the screen is centred";
    EXPECT_EQ(larger.rowText(26).substr(5, 80), std::u32string(80, U'.'));
    EXPECT_EQ(larger.at(1, 5).background, 2);
    EXPECT_EQ(larger.at(2, 4).background, 2);
    EXPECT_EQ(larger.at(29, 89).background, 2);
    EXPECT_TRUE(larger.unknown.empty()) << larger.unknown.front();
}

}  // namespace
}  // namespace nimbra
