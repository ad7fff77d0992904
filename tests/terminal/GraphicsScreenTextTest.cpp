// The text a graphics screen shows: the characters printed into its cells for as long as
// the pixels still show them, and those of a picture loaded through the planes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "displays/terminal/GraphicsScreenText.h"
#include "machine/Font.h"
#include "machine/GraphicsScreen.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

// The text is worked out anew from the screen at each call, so it follows whatever was drawn last.
std::optional<PrintedCharacter> shownIn(const GraphicsScreen& screen, int row, int column) {
    return shownCharacter(textShownOn(screen), row, column);
}

constexpr int kRow = 5, kColumn = 10;  // the cell printed into: pixels x 72-79, y 56-69
// Text rows and columns count from 1 and pixels from 0, hence the - 1: column 10 starts at 9 * 8 =
// 72.
constexpr int kLeft = (kColumn - 1) * kGlyphWidth, kTop = (kRow - 1) * kGlyphHeight;

// The first pixel of the cell that the glyph of `code` inks.
PixelPoint firstInkPixel(std::uint8_t code) {
    const Glyph& glyph = glyphFor(code);
    for (int line = 0; line < kGlyphHeight; ++line) {
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            // The highest bit of a glyph line is its leftmost pixel, so bit 3 is tested with 0x10.
            // A glyph without ink falls through to the corner of the cell.
            if (glyph[line] & (0x80 >> bit)) return {kLeft + bit, kTop + line};
        }
    }
    return {kLeft, kTop};
}

// The first pixel of the cell that the glyph of `code` leaves black.
PixelPoint firstPaperPixel(std::uint8_t code) {
    const Glyph& glyph = glyphFor(code);
    for (int line = 0; line < kGlyphHeight; ++line) {
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            if (!(glyph[line] & (0x80 >> bit))) return {kLeft + bit, kTop + line};
        }
    }
    return {kLeft, kTop};
}

// One case: what is done to a screen after an 'A' of colour 14 was printed into the cell, and what
// the cell should then report, with nullopt for no character.
struct AfterPrinting {
    const char* name;
    std::function<void(GraphicsScreen&)> then;
    std::optional<PrintedCharacter> expected;
};

TEST(GraphicsScreenText, LastsWhileThePixelsShowIt) {
    // The cases turn on whether the cell still looks like one glyph in one colour on black. The
    // line across runs at y 63, inside the cell, and the one beside it at y 55, just above. The
    // fill stops at colour 15, which is nowhere on the screen, so it covers the cell too. Filling
    // plane 0 turns the ink from 14 to 15 but also the black to 1, so no black ground is left. A
    // printed blank counts as a character.
    const std::vector<AfterPrinting> cases = {
        {"nothing more", [](GraphicsScreen&) {}, PrintedCharacter{'A', 14}},
        {"the screen cleared", [](GraphicsScreen& s) { s.clear(); }, std::nullopt},
        {"a line across it", [](GraphicsScreen& s) { s.line(kLeft, kTop + 7, kLeft + 7, kTop + 7, 2); }, std::nullopt},
        {"a pixel of its own colour on its black",
         [](GraphicsScreen& s) { PixelPoint p = firstPaperPixel('A'); s.setPixel(p.x, p.y, 14); }, std::nullopt},
        {"a pixel of its own colour on its ink",
         [](GraphicsScreen& s) { PixelPoint p = firstInkPixel('A'); s.setPixel(p.x, p.y, 14); },
         PrintedCharacter{'A', 14}},
        {"drawing beside the cell",
         [](GraphicsScreen& s) { s.line(kLeft - 1, kTop - 1, kLeft + 8, kTop - 1, 5); }, PrintedCharacter{'A', 14}},
        {"a fill across the screen", [](GraphicsScreen& s) { s.paint(0, 0, 2, 15); }, std::nullopt},
        {"another character printed over it", [](GraphicsScreen& s) { s.drawCharacter(kRow, kColumn, 'B', 3); },
         PrintedCharacter{'B', 3}},
        {"a blank printed over it", [](GraphicsScreen& s) { s.drawCharacter(kRow, kColumn, ' ', 6); },
         PrintedCharacter{' ', 6}},
        {"a plane loaded that keeps its pixels",  // 14 has no bit 0: a blank plane 0 changes nothing
         [](GraphicsScreen& s) { s.writePlane(0, std::vector<std::uint8_t>(kPlaneBytes, 0)); },
         PrintedCharacter{'A', 14}},
        {"a plane loaded that changes its colour",  // 14 without bit 1 is 12
         [](GraphicsScreen& s) { s.writePlane(1, std::vector<std::uint8_t>(kPlaneBytes, 0)); },
         PrintedCharacter{'A', 12}},
        {"a plane loaded that colours its black too",
         [](GraphicsScreen& s) { s.writePlane(0, std::vector<std::uint8_t>(kPlaneBytes, 0xFF)); }, std::nullopt},
    };
    for (const AfterPrinting& testCase : cases) {
        // A screen of its own for each case keeps one drawing from showing in the next.
        GraphicsScreen screen;
        screen.drawCharacter(kRow, kColumn, 'A', 14);
        testCase.then(screen);
        EXPECT_EQ(shownIn(screen, kRow, kColumn), testCase.expected) << testCase.name;
    }
}

// Prints into two opposite corners, 1, 1 and 25, 80, then asks for a neighbour left black and for
// cells just outside the grid. Row 0, row 26 and column 81 must answer with no character.
TEST(GraphicsScreenText, OnlyCellsPrintedIntoHoldOne) {
    GraphicsScreen screen;
    screen.drawCharacter(1, 1, 'x', 7);
    screen.drawCharacter(25, 80, 'y', 9);
    EXPECT_EQ(shownIn(screen, 1, 1), (PrintedCharacter{'x', 7}));
    EXPECT_EQ(shownIn(screen, 25, 80), (PrintedCharacter{'y', 9}));
    EXPECT_EQ(shownIn(screen, 1, 2), std::nullopt) << "a black cell never printed into";
    EXPECT_EQ(shownIn(screen, 0, 1), std::nullopt);
    EXPECT_EQ(shownIn(screen, 26, 1), std::nullopt);
    EXPECT_EQ(shownIn(screen, 1, 81), std::nullopt);
}

// Copies a drawn screen to another plane by plane. Only pixels travel that way, so the second
// screen has to recognise its characters by shape, and the drawing mixes text with lines and
// shapes that could be mistaken for it.
TEST(GraphicsScreenText, APictureLoadedThroughThePlanesBringsItsTextBack) {
    GraphicsScreen drawn;
    // The column less 34 indexes the text: column 34 takes the 'S' and column 43 the last 'T'.
    for (int column = 34; column <= 43; ++column) drawn.drawCharacter(1, column, "STORM1.DAT"[column - 34], 6);
    for (int column = 30; column <= 39; ++column) drawn.drawCharacter(25, column, "12-22-2026"[column - 30], 6);
    drawn.drawCharacter(25, 1, '|', 9);
    drawn.drawCharacter(20, 20, '_', 5);  // alone, it is taken for a line of the picture
    drawn.drawCharacter(20, 22, '-', 5);
    drawn.drawCharacter(20, 23, 'x', 4);  // beside text of another colour, too
    drawn.drawCharacter(11, 40, 'X', 14);  // printed, then covered by the disc
    drawn.rectangle(0, 100, 639, 200, 5);  // lines through cells of rows 8 and 15
    // The disc spans x 280 to 360 and y 110 to 190, which takes in the 'X' at row 11, column 40,
    // on pixels x 312-319 and y 140-153.
    drawn.circle(320, 150, 40, 12);
    drawn.paint(320, 150, 12, 12);         // a solid disc
    // The diagonal falls 349 pixels over 639, so it leaves row 1 near x 24 and reaches row 25
    // beyond x 600, clear of the title and the stamp in the middle columns.
    drawn.line(0, 0, 639, 349, 10);        // a diagonal through every row

    GraphicsScreen loaded;
    // One buffer serves all planes in turn; each is written to the second screen before the next
    // is read.
    std::vector<std::uint8_t> plane(kPlaneBytes);
    for (int index = 0; index < kPlaneCount; ++index) {
        drawn.readPlane(index, plane);
        loaded.writePlane(index, plane);
    }
    std::string title;
    for (int column = 34; column <= 43; ++column) {
        std::optional<PrintedCharacter> printed = shownIn(loaded, 1, column);
        // ASSERT stops the test here, as the lines below dereference the value. The stamp further
        // down puts '?' for a missing character instead, so the comparison shows where it was.
        ASSERT_TRUE(printed.has_value()) << "column " << column;
        EXPECT_EQ(printed->colour, 6);
        title += static_cast<char>(printed->code);
    }
    EXPECT_EQ(title, "STORM1.DAT");
    std::string stamp;
    for (int column = 30; column <= 39; ++column) {
        std::optional<PrintedCharacter> printed = shownIn(loaded, 25, column);
        stamp += printed ? static_cast<char>(printed->code) : '?';
    }
    EXPECT_EQ(stamp, "12-22-2026");
    // A lone '|' is still read as a character, unlike the lone '_' and '-' below.
    EXPECT_EQ(shownIn(loaded, 25, 1), (PrintedCharacter{'|', 9}));
    EXPECT_EQ(shownIn(loaded, 20, 20), std::nullopt);
    // The '-' touches the 'x' in column 23, but text of another colour does not make it text.
    EXPECT_EQ(shownIn(loaded, 20, 22), std::nullopt);
    EXPECT_EQ(shownIn(loaded, 20, 23), (PrintedCharacter{'x', 4}));
    // Every other cell holds no character, as on the screen the picture was taken from.
    for (int row = 1; row <= kGraphicsTextRows; ++row) {
        for (int column = 1; column <= kGraphicsTextColumns; ++column) {
            // The skipped cells were checked above or, in row 20, differ by design: the first
            // screen knows '_' and '-' as printed, the loaded one takes them for lines. The
            // covered 'X' is not skipped, so both screens must agree on it.
            if (row == 1 && column >= 34 && column <= 43) continue;
            if (row == 25 && (column == 1 || (column >= 30 && column <= 39))) continue;
            if (row == 20 && column >= 20 && column <= 23) continue;
            EXPECT_EQ(shownIn(loaded, row, column), shownIn(drawn, row, column))
                << "row " << row << ", column " << column;
        }
    }
}

// Goes through the machine's own console instead of drawing directly: print has to place each
// letter in the graphics screen at the cell set by locate, in the colour set by setColours.
TEST(GraphicsScreenText, TheConsolePrintsInTheForegroundAndSwitchingScreensForgets) {
    testing::HeadlessMachine run;
    Machine& m = run.machine();
    m.setScreenMode(ScreenMode::graphics);
    m.setColours(6);
    m.locate(22, 5);
    m.print("NIMBRA");
    std::string shown;
    // The six letters fill columns 5 to 10 of row 22.
    for (int column = 5; column <= 10; ++column) {
        std::optional<PrintedCharacter> printed = shownIn(m.graphics, 22, column);
        ASSERT_TRUE(printed.has_value()) << "column " << column;
        EXPECT_EQ(printed->colour, 6);
        shown += static_cast<char>(printed->code);
    }
    EXPECT_EQ(shown, "NIMBRA");
    // Going to text and back must leave no character in the cell that held the 'N'.
    m.setScreenMode(ScreenMode::text);
    m.setScreenMode(ScreenMode::graphics);
    EXPECT_EQ(shownIn(m.graphics, 22, 5), std::nullopt);
}

}  // namespace
}  // namespace nimbra
