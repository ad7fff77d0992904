/*
 * Checks the text windows, direct writing, clearing to the end of a line and screen saving by
 * reading back the cells of a headless machine. Each test prepares a page with dots or varied
 * cells where it must show what was left untouched, runs the drawing call, then compares
 * characters and attributes separately. Rows and columns count from 1, while cells of a page are
 * numbered from 0. A window's coordinates describe its inside, with the border one cell further
 * out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenText.h"
#include "support/TestSupport.h"
#include "toolkit/DirectWrite.h"
#include "toolkit/ScreenSave.h"
#include "toolkit/TextWindow.h"

namespace nimbra {
namespace {

using testing::fillVaried;
using testing::HeadlessMachine;
using testing::pageAttributes;
using testing::pageText;
using testing::repeated;

// Rows `firstRow` on, columns `first` to `last`, as text.
std::vector<std::string> picture(const Machine& machine, int firstRow, int lastRow, int first, int last) {
    std::vector<std::string> rows;
    for (int row = firstRow; row <= lastRow; ++row) rows.push_back(pageText(machine, row, first, last));
    return rows;
}

// Dots in attribute 07 differ from the blanks inside a window and from its colours, so both a
// missed cell and an overrun show up. The attribute checks for "07" rest on this fill.
void fillWithDots(Machine& machine) { machine.text.fill(0, makeCell('.', 0x07)); }

// The four edges bound the inside, not the border. Foreground 14 on background 1 packs to 1E, the
// attribute expected in the tests below. Effects 1 makes the window grow, 2 adds a shadow and 3
// does both.
TextWindow windowAt(int left, int top, int right, int bottom, int effects = 0) {
    TextWindow window;
    window.left = left;
    window.top = top;
    window.right = right;
    window.bottom = bottom;
    window.borderStyle = 4;
    window.effects = effects;
    window.foreground = 14;
    window.background = 1;
    return window;
}

// The low four bits of the foreground go in the low half, the low three bits of the background in
// bits 4 to 6, and a foreground of 16 or more sets the blink bit. For 20 on 9 that is 4 + 16 + 128
// = 148: the background 9 is cut to 1.
TEST(PackAttribute, PacksForegroundBlinkAndBackground) {
    struct Case {
        int foreground, background, expected;
    };
    const Case cases[] = {{15, 1, 31}, {20, 9, 148}, {7, 0, 0x07}, {31, 7, 0xFF}, {0, 15, 0x70}, {16, 0, 0x80}};
    for (const Case& c : cases)
        EXPECT_EQ(packAttribute(c.foreground, c.background), c.expected) << c.foreground << "," << c.background;
}

TEST(DrawWindow, StyleFourDrawsTheBorderOneCellOutsideTheInside) {
    HeadlessMachine run;
    Machine& m = run.machine();
    fillWithDots(m);
    drawWindow(m, windowAt(31, 10, 50, 14));
    const std::vector<std::string> expected = {
        "...........................",
        "...╒════════════════════╕..",
        "...│                    │..",
        "...│                    │..",
        "...│                    │..",
        "...│                    │..",
        "...│                    │..",
        "...╘════════════════════╛..",
        "...........................",
    };
    EXPECT_EQ(picture(m, 8, 16, 27, 53), expected);
    // The 22 cells are the 20 inside columns and the two borders, which share the window's
    // attribute. The cells at columns 29 and 52 must keep the fill.
    EXPECT_EQ(pageAttributes(m, 12, 29, 52), "07" + repeated("1E", 22) + "07");
}

// The inside is two columns by one row, so the picture of four by three cells holds the complete
// border. Style 9 must give the same border as style 4.
TEST(DrawWindow, EveryStyleUsesItsRowOfTheTable) {
    struct Case {
        int style;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"    ", "    ", "    "}}, {1, {"┌──┐", "│  │", "└──┘"}}, {2, {"╔══╗", "║  ║", "╚══╝"}},
        {3, {"╓──╖", "║  ║", "╙──╜"}}, {4, {"╒══╕", "│  │", "╘══╛"}}, {9, {"╒══╕", "│  │", "╘══╛"}},
    };
    for (const Case& c : cases) {
        // A new machine for each style keeps the previous border from standing in for one that was
        // not drawn.
        HeadlessMachine run;
        TextWindow window = windowAt(3, 3, 4, 3);
        window.borderStyle = c.style;
        drawWindow(run.machine(), window);
        EXPECT_EQ(picture(run.machine(), 2, 4, 2, 5), c.expected) << "style " << c.style;
    }
}

// Any effects value of 2 or more adds the shadow.
TEST(DrawWindow, ShadowIsBlackBesideTheLeftEdgeAndBelow) {
    // The shadow has the size of the bordered window, moved two columns left and one row down. The
    // frame covers columns 30 to 51, so the row below is blank from 28 to 49 and the dots go on at
    // 50.
    const std::vector<std::string> expected = {
        "...╒════════════════════╕..",
        ".  │                    │..",
        ".  │                    │..",
        ".  │                    │..",
        ".  │                    │..",
        ".  │                    │..",
        ".  ╘════════════════════╛..",
        ".                      ....",
        "...........................",
    };
    for (int effects : {2, 3, 4}) {
        HeadlessMachine run;
        Machine& m = run.machine();
        fillWithDots(m);
        drawWindow(m, windowAt(31, 10, 50, 14, effects));
        EXPECT_EQ(picture(m, 9, 17, 27, 53), expected) << "effects " << effects;
        // Blanks look alike in the text whatever their colour, so the attributes prove the black:
        // 0E is the window's foreground 14 on background 0.
        for (int row = 10; row <= 15; ++row)
            EXPECT_EQ(pageAttributes(m, row, 28, 29), "0E0E") << "effects " << effects << " row " << row;
        EXPECT_EQ(pageAttributes(m, 16, 28, 49), repeated("0E", 22)) << "effects " << effects;
        EXPECT_EQ(pageAttributes(m, 16, 50, 50), "07") << "effects " << effects;
    }
}

// The inside is 20 columns wide. A title of 17 characters takes 19 with its brackets and is shown
// from the first inside column; one of 18 takes 20 and is left out entirely, not shortened.
TEST(DrawWindow, TitleShowsOnlyWhenItAndItsBracketsAreNarrowerThanTheInside) {
    struct Case {
        std::string title;
        std::string topRow;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQ", "╒[ABCDEFGHIJKLMNOPQ]═╕"},
        {"ABCDEFGHIJKLMNOPQR", "╒════════════════════╕"},
        {"", "╒════════════════════╕"},
    };
    for (const Case& c : cases) {
        HeadlessMachine run;
        TextWindow window = windowAt(31, 10, 50, 14);
        window.title = c.title;
        drawWindow(run.machine(), window);
        EXPECT_EQ(pageText(run.machine(), 9, 30, 51), c.topRow) << c.title;
    }
}

// Each step widens the frame by up to three columns and one row on every side, stopping at the
// final edges. For columns 31 to 50 and rows 10 to 14 the middle columns are 40 and 41 and the
// middle row is 12, so the first frame is 37 to 44 by 11 to 13. The rows are complete after the
// second step and the columns after the third. Without growth there is one frame, and a right edge
// left of the left edge gives none.
TEST(DrawWindow, GrowingWindowsStepFromTheCentre) {
    struct Case {
        TextWindow window;
        std::vector<WindowFrame> frames;
    };
    const Case cases[] = {
        {windowAt(31, 10, 50, 14, 1), {{37, 11, 44, 13}, {34, 10, 47, 14}, {31, 10, 50, 14}}},
        {windowAt(31, 5, 36, 15, 3),
         {{31, 9, 36, 11}, {31, 8, 36, 12}, {31, 7, 36, 13}, {31, 6, 36, 14}, {31, 5, 36, 15}}},
        {windowAt(10, 10, 10, 10, 1), {{10, 10, 10, 10}}},
        {windowAt(31, 10, 50, 14, 0), {{31, 10, 50, 14}}},
        {windowAt(31, 10, 50, 14, 2), {{31, 10, 50, 14}}},
        {windowAt(2, 2, 95, 3, 0), {{2, 2, 79, 3}}},
        {windowAt(31, 10, 29, 14, 1), {}},
    };
    for (const Case& c : cases) {
        const TextWindow& w = c.window;
        EXPECT_EQ(windowFrames(w), c.frames) << w.left << "-" << w.right << " x " << w.top << "-" << w.bottom
                                             << " effects " << w.effects;
    }
}

// The smaller frames drawn on the way must leave no trace. The varied background makes any stray
// cell differ, and the whole page is compared, not just the window.
TEST(DrawWindow, AGrowingWindowEndsAsThePlainOne) {
    for (int shadow : {0, 2}) {
        HeadlessMachine grown, plain;
        fillVaried(grown.machine());
        fillVaried(plain.machine());
        drawWindow(grown.machine(), windowAt(31, 10, 50, 14, 1 + shadow));
        drawWindow(plain.machine(), windowAt(31, 10, 50, 14, shadow));
        for (int row = 1; row <= kTextRows; ++row) {
            EXPECT_EQ(pageText(grown.machine(), row, 1, 80), pageText(plain.machine(), row, 1, 80)) << "row " << row;
            EXPECT_EQ(pageAttributes(grown.machine(), row, 1, 80), pageAttributes(plain.machine(), row, 1, 80))
                << "row " << row;
        }
    }
}

// Borders and shadows beyond the screen are dropped, never wrapped into other rows.
TEST(DrawWindow, PartsOffTheScreenAreClipped) {
    HeadlessMachine run;
    Machine& m = run.machine();
    fillWithDots(m);
    // The inside starts at column 1, so the left border would be at column 0. Counted on through
    // the cells, that is column 80 of the row above, where the dot must survive.
    drawWindow(m, windowAt(1, 1, 78, 25, 2));
    EXPECT_EQ(pageText(m, 1, 1, 80), std::string(78, ' ') + "│.");
    EXPECT_EQ(pageText(m, 25, 1, 80), std::string(78, ' ') + "│.");
    // The inside would run to column 84 and the border to 85. Wrapped, columns 81 to 85 would land
    // in columns 1 to 5 of the next row, which is why rows 3 to 6 are checked there; the first
    // window left them blank.
    drawWindow(m, windowAt(75, 3, 84, 4));
    EXPECT_EQ(pageText(m, 2, 74, 80), "╒══════");
    EXPECT_EQ(pageText(m, 3, 74, 80), "│      ");
    EXPECT_EQ(pageText(m, 5, 74, 80), "╘══════");
    for (int row = 3; row <= 6; ++row) EXPECT_EQ(pageText(m, row, 1, 5), "     ") << "row " << row;
}

// The inside is at most 78 columns wide.
TEST(DrawWindow, AWideWindowIsCutTo78Columns) {
    HeadlessMachine run;
    Machine& m = run.machine();
    fillWithDots(m);
    // Columns 2 to 90 are cut to 2 to 79, which puts the borders exactly in columns 1 and 80.
    drawWindow(m, windowAt(2, 5, 90, 5));
    EXPECT_EQ(pageText(m, 4, 1, 80), "╒" + repeated("═", 78) + "╕");
    EXPECT_EQ(pageText(m, 6, 1, 80), "╘" + repeated("═", 78) + "╛");
    EXPECT_EQ(pageText(m, 7, 1, 1), ".");
}

// Page 0 is compared before and after, so a drawing that ignored the window's page would be caught
// there.
TEST(DrawWindow, DrawsOnTheWindowsPage) {
    HeadlessMachine run;
    Machine& m = run.machine();
    fillVaried(m, 0);
    std::vector<std::string> before = picture(m, 1, 25, 1, 80);
    TextWindow window = windowAt(31, 10, 50, 14);
    window.page = 2;
    drawWindow(m, window);
    EXPECT_EQ(picture(m, 1, 25, 1, 80), before);
    EXPECT_EQ(pageText(m, 9, 30, 31, 2), "╒═");
}

TEST(WriteText, WritesConsecutiveCellsAndGoesOnInTheNextRow) {
    HeadlessMachine run;
    Machine& m = run.machine();
    fillWithDots(m);
    // The attribute 0x11E is wider than a byte, and just its low byte 1E reaches the cells. Three
    // letters fit in columns 78 to 80, the other two go on in row 2.
    writeText(m, "ABCDE", 1, 78, 0x11E);
    EXPECT_EQ(pageText(m, 1, 76, 80), "..ABC");
    EXPECT_EQ(pageText(m, 2, 1, 3), "DE.");
    EXPECT_EQ(pageAttributes(m, 1, 77, 80), "071E1E1E");
    EXPECT_EQ(pageAttributes(m, 2, 1, 3), "1E1E07");

    writeText(m, "", 5, 5, 0x70);
    EXPECT_EQ(pageAttributes(m, 5, 5, 5), "07");
    // Only two cells remain on the page, so Z has no place on it.
    writeText(m, "XYZ", 25, 79, 0x70);
    EXPECT_EQ(pageText(m, 25, 78, 80), ".XY");
    // Row 0, column 80 is the cell just before the page. X is dropped, but Y and Z still take the
    // first two cells.
    writeText(m, "XYZ", 0, 80, 0x70);
    EXPECT_EQ(pageText(m, 1, 1, 2), "YZ");
    writeText(m, "Q", 3, 3, 0x70, 1);
    EXPECT_EQ(pageText(m, 3, 3, 3), ".");
    EXPECT_EQ(pageText(m, 3, 3, 3, 1), "Q");
}

TEST(ClearToEndOfLine, BlanksFromTheCursorInTheAttributeUnderIt) {
    HeadlessMachine run;
    Machine& m = run.machine();
    fillVaried(m);
    std::string before = pageText(m, 5, 1, 9);
    std::string attributesBefore = pageAttributes(m, 5, 1, 9);
    // Neighbouring cells differ in attribute, so the one under the cursor has to be noted before
    // clearing. It is used for all 71 cells from column 10 to 80.
    std::string attributeUnderCursor = pageAttributes(m, 5, 10, 10);
    m.locate(5, 10);
    clearToEndOfLine(m);
    EXPECT_EQ(pageText(m, 5, 10, 80), std::string(71, ' '));
    EXPECT_EQ(pageAttributes(m, 5, 10, 80), repeated(attributeUnderCursor, 71));
    EXPECT_EQ(pageText(m, 5, 1, 9), before);
    EXPECT_EQ(pageAttributes(m, 5, 1, 9), attributesBefore);
    // The first cell of the next row would turn blank if the clearing ran one cell too far.
    EXPECT_NE(pageText(m, 6, 1, 1), " ");
    EXPECT_EQ(m.cursorRow(), 5);
    EXPECT_EQ(m.cursorColumn(), 10);
}

// The three pairs of functions run through one table. saveScreen and restoreScreen take no page,
// so lambdas that ignore the argument give them the common signature.
TEST(ScreenSave, RestoreGivesBackEveryCellOfItsPage) {
    using Save = void (*)(Machine&, ScreenSave&, int);
    using Restore = void (*)(Machine&, const ScreenSave&, int);
    struct Case {
        const char* what;
        Save save;
        Restore restore;
        int page;
    };
    const Case cases[] = {
        {"saveScreen", [](Machine& m, ScreenSave& s, int) { saveScreen(m, s); },
         [](Machine& m, const ScreenSave& s, int) { restoreScreen(m, s); }, 0},
        {"saveScreenPage", saveScreenPage, restoreScreenPage, 3},
        {"saveScreenPageFast", saveScreenPageFast, restoreScreenPageFast, 7},
    };
    for (const Case& c : cases) {
        HeadlessMachine run;
        Machine& m = run.machine();
        fillVaried(m, c.page);
        std::vector<ScreenCell> before;
        for (int cell = 0; cell < kShownCells; ++cell) before.push_back(m.text.cell(c.page, cell));
        ScreenSave save;
        c.save(m, save, c.page);
        // Overwrites the page after saving, so that a restore that did nothing would fail.
        m.text.fill(c.page, makeCell('#', 0x4F));
        // The attributes of the varied fill depend on the page number, so the corner of page 0
        // differs from the saved one and a restore to the wrong page would change it.
        if (c.page != 0) fillVaried(m, 0);
        ScreenCell shownCorner = m.text.cell(0, 0);
        c.restore(m, save, c.page);
        for (int cell = 0; cell < kShownCells; ++cell) {
            ASSERT_EQ(m.text.cell(c.page, cell), before[cell]) << c.what << " cell " << cell;
        }
        if (c.page != 0) {
            EXPECT_EQ(m.text.cell(0, 0), shownCorner) << c.what;  // the shown page is left alone
        }
    }
}

}  // namespace
}  // namespace nimbra
