#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <vector>

#include "ScreenText.h"
#include "displays/headless/HeadlessDisplay.h"
#include "displays/headless/Script.h"
#include "support/Golden.h"
#include "support/TestSupport.h"
#include "toolkit/PopupMenu.h"

namespace nimbra {
namespace {

using testing::fillVaried;
using testing::HeadlessMachine;
using testing::pageAttributes;
using testing::pageText;
using testing::repeated;
using testing::TempDirectory;

constexpr int kTestMenu = 7;
// Items yellow on blue, header bright white on red: the bar is blue on brown.
constexpr int kItemForeground = 14, kItemBackground = 1, kHeaderForeground = 15, kHeaderBackground = 4;
const std::string kItemAttribute = "1E";
const std::string kBarAttribute = "61";
const std::string kHeaderAttribute = "4F";

const std::vector<std::string> kUtilityItems = {" Delete files      ", " Frame Replay      ", " DOS Shell         ",
                                                " Quit              "};
const char* const kUtilityHeader = "  Select Function  ";

std::vector<std::string> numberedFiles(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, " File %02d ", i);
        items.push_back(text);
    }
    return items;
}

struct MenuSetup {
    std::string header = kUtilityHeader;
    std::vector<std::string> items = kUtilityItems;
    std::string placement = "0";
};

struct MenuResult {
    int choice = -1;
    std::string header;
    int status = 0;  // 3 when the script ran out before the menu returned
};

MenuResult showTestMenu(Machine& machine, const MenuSetup& setup) {
    MenuItemTable table;
    table[kTestMenu].push_back("");
    table[kTestMenu].insert(table[kTestMenu].end(), setup.items.begin(), setup.items.end());
    int count = static_cast<int>(setup.items.size());
    PopupMenuState state;
    MenuResult result;
    result.header = setup.header;
    try {
        PopupMenu(machine, state, result.header, count, kTestMenu, table, 4, kItemForeground, kItemBackground,
                  kHeaderForeground, kHeaderBackground, setup.placement, 1, result.choice);
    } catch (const ProgramEnd& end) {
        result.status = end.status;
    }
    return result;
}

// What the open menu shows: every passing tick (a `wait` step) copies the shown page
// onto page 1 and notes the pointer.
struct OpenScreen {
    bool pointerShown = false;
    int pointerX = 0, pointerY = 0;
};
void grabOnTicks(Machine& machine, OpenScreen& grab) {
    machine.setTickHandler([&machine, &grab] {
        ScreenSave save;
        saveScreen(machine, save);
        restoreScreenPage(machine, save, 1);
        grab.pointerShown = machine.mouse.pointerShown();
        grab.pointerX = machine.mouse.x();
        grab.pointerY = machine.mouse.y();
    });
}

std::vector<std::string> grabbedRows(const Machine& machine, int firstRow, int lastRow, int first, int last) {
    std::vector<std::string> rows;
    for (int row = firstRow; row <= lastRow; ++row) rows.push_back(pageText(machine, row, first, last, 1));
    return rows;
}

std::vector<std::string> refusals(int count) {
    std::vector<std::string> events;
    for (int i = 0; i < count; ++i) events.insert(events.end(), {"tone 1000 1", "tone 1500 2", "tone 500 1"});
    return events;
}

TEST(MenuGeometry, PlacesTheBoxByPresetOrPosition) {
    struct Case {
        int count, width;
        const char* placement;
        int top, left, visible;
    };
    const Case cases[] = {
        {4, 19, "0", 10, 31, 4},    // the utility's main menu
        {11, 19, "0", 6, 31, 11},   // the plotter's main menu
        {5, 20, "0", 9, 30, 5},     {4, 19, "04:10", 5, 10, 4}, {4, 20, "1", 4, 10, 4},
        {4, 20, "2", 4, 50, 4},     {4, 20, "3", 16, 50, 4},    {4, 20, "4", 16, 10, 4},
        {4, 20, "5", 10, 30, 4},    {4, 20, "-1", 10, 30, 4},   {4, 20, "1.5", 4, 50, 4},
        {4, 20, "2.5", 4, 50, 4},   {4, 20, "0.5", 10, 30, 4},  {20, 30, "0", 2, 26, 20},
        // Boxes that would leave the screen are moved onto it; long lists show 21 items.
        {21, 30, "0", 2, 26, 21},   {40, 30, "0", 2, 26, 21},   {15, 20, "1", 2, 10, 15},
        {4, 20, "00:70", 2, 60, 4}, {4, 80, "0", 10, 2, 4},
    };
    for (const Case& c : cases) {
        MenuGeometry box = menuGeometry(c.count, c.width, c.placement);
        std::string what = std::to_string(c.count) + " items, width " + std::to_string(c.width) + ", placement " +
                           c.placement;
        EXPECT_EQ(box.top, c.top) << what;
        EXPECT_EQ(box.left, c.left) << what;
        EXPECT_EQ(box.visibleCount, c.visible) << what;
        EXPECT_EQ(box.width, std::min(c.width, 78)) << what;
    }
}

TEST(MenuGeometry, HeadersAreCentredInTheBoxWidth) {
    struct Case {
        std::string header;
        int width;
        std::string expected;
    };
    const Case cases[] = {
        {"0123456789", 20, "    0123456789      "}, {"012345678", 20, "     012345678      "},
        {"0123456789", 10, "0123456789"},          {"ABC", 4, "ABC "},
        {"", 5, "     "},                          {"Files", 9, "  Files  "},
    };
    for (const Case& c : cases) EXPECT_EQ(centredHeader(c.header, c.width), c.expected) << c.header << " in " << c.width;
}

TEST(PopupMenu, DrawsBorderHeaderRuleAndItemsWithTheBarOnItemOne) {
    HeadlessMachine run("wait 1\nkey Esc\n");
    Machine& m = run.machine();
    m.text.fill(0, makeCell('.', 0x07));
    OpenScreen grab;
    grabOnTicks(m, grab);
    MenuResult result = showTestMenu(m, {});
    EXPECT_EQ(result.choice, 0);
    const std::vector<std::string> expected = {
        ".......................",   ".╒═══════════════════╕.", ".│  Select Function  │.",
        ".│═══════════════════│.",   ".│ Delete files      │.", ".│ Frame Replay      │.",
        ".│ DOS Shell         │.",   ".│ Quit              │.", ".╘═══════════════════╛.",
        ".......................",
    };
    EXPECT_EQ(grabbedRows(m, 8, 17, 29, 51), expected);
    EXPECT_EQ(pageAttributes(m, 9, 30, 50, 1), repeated(kItemAttribute, 21));
    EXPECT_EQ(pageAttributes(m, 10, 30, 50, 1), kItemAttribute + repeated(kHeaderAttribute, 19) + kItemAttribute);
    EXPECT_EQ(pageAttributes(m, 11, 30, 50, 1), repeated(kItemAttribute, 21));
    EXPECT_EQ(pageAttributes(m, 12, 30, 50, 1), kItemAttribute + repeated(kBarAttribute, 19) + kItemAttribute);
    EXPECT_EQ(pageAttributes(m, 13, 30, 50, 1), repeated(kItemAttribute, 21));
    EXPECT_TRUE(grab.pointerShown);
    EXPECT_EQ(grab.pointerX, 8 * 30);
    EXPECT_EQ(grab.pointerY, 8 * 11);
    EXPECT_FALSE(m.mouse.pointerShown());
    m.setTickHandler({});
}

TEST(PopupMenu, ShortItemsAndAPlacedBox) {
    HeadlessMachine run("key Down\nwait 1\nkey Esc\n");
    Machine& m = run.machine();
    m.text.fill(0, makeCell('.', 0x07));
    OpenScreen grab;
    grabOnTicks(m, grab);
    MenuSetup setup;
    setup.header = "Pick";
    setup.items = {"One", "Second", "Third item"};
    setup.placement = "04:10";
    MenuResult result = showTestMenu(m, setup);
    EXPECT_EQ(result.header, "  Pick    ");  // 2.5 blanks in front round to 2
    const std::vector<std::string> expected = {
        "╒══════════╕", "│  Pick    │", "│══════════│", "│One       │", "│Second    │", "│Third item│", "╘══════════╛",
    };
    EXPECT_EQ(grabbedRows(m, 4, 10, 9, 20), expected);
    // The bar covers the item's own characters only.
    EXPECT_EQ(pageAttributes(m, 7, 10, 19, 1), repeated(kItemAttribute, 10));
    EXPECT_EQ(pageAttributes(m, 8, 10, 19, 1), repeated(kBarAttribute, 6) + repeated(kItemAttribute, 4));
    EXPECT_EQ(grab.pointerX, 8 * 9);
    EXPECT_EQ(grab.pointerY, 8 * 7);
    m.setTickHandler({});
}

// A script run on the utility's main menu, the choice it ends with and the refusals heard.
struct ChoiceCase {
    const char* script;
    int choice;
    int refusalCount;
};

void expectChoices(std::span<const ChoiceCase> cases) {
    for (const ChoiceCase& c : cases) {
        HeadlessMachine run(c.script);
        MenuResult result = showTestMenu(run.machine(), {});
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.choice, c.choice) << c.script;
        EXPECT_EQ(run.events(), refusals(c.refusalCount)) << c.script;
    }
}

TEST(PopupMenu, KeysAndMouseChoose) {
    const ChoiceCase cases[] = {
        {"key Enter", 1, 0},
        {"key Down\nkey Enter", 2, 0},
        {"key Up\nkey Enter", 4, 0},
        {"key Down\nkey Down\nkey Down\nkey Down\nkey Enter", 1, 0},
        {"key Down\nkey Up\nkey Up\nkey Enter", 4, 0},
        {"key Esc", 0, 0},
        {"key x\nkey F1\nkey Enter", 1, 2},
        {"key Down\nkey 1\nkey Enter", 2, 1},
        {"key Home\nkey End\nkey PgDn\nkey PgUp\nkey Left\nkey Enter", 1, 5},
        {"press right", 0, 0},
        {"key Down\nclick right", 0, 0},
        {"move 14 35\nclick left", 3, 0},
        {"click left 13 40", 2, 0},
        {"move 14 35\nkey Enter", 3, 0},
        {"move 14 35\nkey Down\nkey Enter", 4, 0},
    };
    expectChoices(cases);
}

// The items are on rows 12 to 15, columns 31 to 49. A pointer anywhere else leaves the
// bar where it is and its left clicks do nothing; the right button leaves from anywhere.
TEST(PopupMenu, ThePointerCountsOnlyOverTheItems) {
    const ChoiceCase cases[] = {
        {"click left 24 10\nkey Enter", 1, 0},
        {"move 22 70\nclick left\nkey Enter", 1, 0},
        {"move 2 2\nclick left\nkey Down\nkey Enter", 2, 0},
        {"click left 14 30\nclick left 14 50\nclick left 11 40\nclick left 16 40\nkey Enter", 1, 0},
        {"click left 10 40\nclick left 9 40\nkey Up\nkey Enter", 4, 0},
        // The bar follows the pointer over the items and stays when it leaves them.
        {"move 14 35\nmove 24 10\nkey Enter", 3, 0},
        {"move 15 49\nmove 16 49\nclick left\nkey Enter", 4, 0},
        {"move 13 31\nmove 13 30\nmove 25 1\nkey Enter", 2, 0},
        {"move 14 35\nmove 24 10\nkey Down\nclick left\nkey Enter", 4, 0},
        // A left press outside the items does nothing while it is held on into them.
        {"move 24 10\npress left\nmove 14 35\nkey Enter", 3, 0},
        {"move 24 10\npress left\nmove 14 35\nrelease left\nclick left 13 40", 2, 0},
        // The right button leaves wherever the pointer is.
        {"click right 24 10", 0, 0},
        {"move 1 1\npress right", 0, 0},
        {"move 14 35\nclick right", 0, 0},
        // Keys move the bar while the pointer rests off the items; a click there does nothing.
        {"move 14 35\nkey Down\nclick left 24 10\nkey Enter", 4, 0},
        {"move 24 10\nkey Down\nkey Down\nclick left\nkey x\nkey Enter", 3, 1},
    };
    expectChoices(cases);
}

TEST(PopupMenu, AKeyTypedBeforeTheMenuOpenedIsNoChoice) {
    HeadlessMachine run("key Down\nkey Enter\n");
    run.machine().keyboard.push(ordinaryKey(Key::kEnter));
    EXPECT_EQ(showTestMenu(run.machine(), {}).choice, 2);
}

// A click that ended the screen before is still down when the menu opens: it must not
// choose the item the pointer is put on.
TEST(PopupMenu, AButtonHeldFromBeforeCountsOnlyAfterItsRelease) {
    struct Case {
        MouseButton held;
        const char* script;
        int choice;
    };
    const Case cases[] = {
        {MouseButton::left, "release left\nkey Down\nkey Enter", 2},
        {MouseButton::left, "key Down\nrelease left\nclick left", 2},
        {MouseButton::right, "key Down\nkey Enter", 2},
        {MouseButton::right, "release right\npress right", 0},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        run.machine().mouse.pressButton(c.held);
        MenuResult result = showTestMenu(run.machine(), {});
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.choice, c.choice) << c.script;
    }
}

// The pointer rests over item 3 when the menu opens (where the click that ended the
// screen before was made): the bar starts on item 1 all the same, and a report of the
// place where the pointer rests (the release of that click) moves nothing. Only a move
// or a click there counts.
TEST(PopupMenu, AMenuStartsOnItsFirstItemUnderARestingPointer) {
    struct Case {
        const char* script;
        int choice;
    };
    const Case cases[] = {
        {"key Enter", 1},
        {"move 14 35\nkey Enter", 1},
        {"move 14 35\nmove 14 35\nkey Down\nkey Enter", 2},
        {"move 13 35\nkey Enter", 2},
        {"move 13 35\nmove 14 35\nkey Enter", 3},
        {"click left 14 35", 3},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        run.machine().mouse.movePointer((35 - 1) * kMouseUnitsPerCell, (14 - 1) * kMouseUnitsPerCell);
        EXPECT_EQ(showTestMenu(run.machine(), {}).choice, c.choice) << c.script;
    }
}

// A tap whose press and release both arrived before the menu looked again.
TEST(PopupMenu, AClickReleasedBeforeTheMenuLooksStillChooses) {
    struct Case {
        MouseButton button;
        const char* script;
        int choice;
    };
    const Case cases[] = {
        {MouseButton::left, "move 14 35\nwait 1\nmove 14 35\nkey Enter", 3},
        {MouseButton::right, "move 14 35\nwait 1\nmove 14 35\nkey Enter", 0},
        // A tap outside the items: the left does nothing, the right leaves.
        {MouseButton::left, "move 24 10\nwait 1\nmove 24 10\nkey Enter", 1},
        {MouseButton::right, "move 24 10\nwait 1\nmove 24 10\nkey Enter", 0},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        Machine& m = run.machine();
        m.setTickHandler([&m, &c] {
            m.mouse.pressButton(c.button);
            m.mouse.releaseButton(c.button);
        });
        EXPECT_EQ(showTestMenu(m, {}).choice, c.choice) << c.script;
        m.setTickHandler({});
    }
}

TEST(PopupMenu, WorksWithTheKeyboardAloneWithoutAMouse) {
    TempDirectory directory;
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parseScript("click left 14 35\nkey Down\nkey Enter\n", steps, error)) << error;
    HeadlessDisplay display(std::move(steps), directory.path());
    Machine m(display, directory.path(), {1988, 3, 5}, {14, 7, 0, 0}, false);
    EXPECT_EQ(showTestMenu(m, {}).choice, 2);
    EXPECT_FALSE(m.mouse.pointerShown());
}

TEST(PopupMenu, EveryCellIsAsBeforeAfterTheMenu) {
    struct Case {
        std::vector<std::string> items;
        const char* placement;
        const char* script;
    };
    const Case cases[] = {
        {kUtilityItems, "0", "key Down\nkey Down\nkey Enter"},
        {kUtilityItems, "04:10", "move 7 12\npress right"},
        {kUtilityItems, "3", "key x\nkey Esc"},
        {numberedFiles(40), "0", "key PgDn\nmove 25 40\nwait 6\nmove 25 40\nkey Up\nkey Esc"},
        {numberedFiles(40), "2", "click left 3 60\nkey Enter"},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        Machine& m = run.machine();
        fillVaried(m);
        m.locate(7, 33);
        std::vector<ScreenCell> before;
        for (int cell = 0; cell < kShownCells; ++cell) before.push_back(m.text.cell(0, cell));
        MenuSetup setup;
        setup.items = c.items;
        setup.placement = c.placement;
        MenuResult result = showTestMenu(m, setup);
        EXPECT_EQ(result.status, 0) << c.script;
        int changed = 0;
        for (int cell = 0; cell < kShownCells; ++cell) changed += m.text.cell(0, cell) != before[cell];
        EXPECT_EQ(changed, 0) << c.script;
        EXPECT_EQ(m.cursorRow(), 7) << c.script;
        EXPECT_EQ(m.cursorColumn(), 33) << c.script;
        EXPECT_FALSE(m.mouse.pointerShown()) << c.script;
    }
}

// 40 items in a box of 21 rows from row 1 to row 25: header on row 2, rule on row 3,
// items on rows 4 to 24, the bottom border on row 25.
TEST(PopupMenu, ALongListScrollsWithTheKeys) {
    struct Case {
        const char* script;
        int choice;
        int refusalCount;
    };
    const Case cases[] = {
        {"key Up\nkey Enter", 40, 0},
        {"key PgDn\nkey Enter", 22, 0},
        {"key PgDn\nkey PgDn\nkey Enter", 40, 0},
        {"key PgDn\nkey PgDn\nkey PgDn\nkey PgUp\nkey Enter", 19, 0},
        {"key PgUp\nkey Enter", 1, 0},
        {"key Down\nkey PgDn\nkey PgUp\nkey Enter", 2, 0},
        {"key Up\nkey Down\nkey Enter", 1, 0},
        {"key PgDn\nkey End\nkey Home\nkey Enter", 22, 2},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        MenuSetup setup;
        setup.items = numberedFiles(40);
        MenuResult result = showTestMenu(run.machine(), setup);
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.choice, c.choice) << c.script;
        EXPECT_EQ(run.events(), refusals(c.refusalCount)) << c.script;
    }
}

// A notch of the wheel moves the bar one item, up to the ends and not round them; in a
// long list the view follows. Lists of 4 items (the utility's menu) and of 40.
TEST(PopupMenu, TheWheelMovesTheBarAnItemANotch) {
    struct Case {
        int items;
        const char* script;
        int choice;
    };
    const Case cases[] = {
        {4, "wheel down\nkey Enter", 2},
        {4, "wheel down 2\nwheel up\nkey Enter", 2},
        {4, "wheel up\nkey Enter", 1},
        {4, "wheel down 9\nkey Enter", 4},
        {4, "key Up\nwheel down\nkey Enter", 4},
        {40, "wheel down 25\nkey Enter", 26},
        {40, "wheel down 50\nwheel up 3\nkey Enter", 37},
        {40, "move 10 36\nwheel down\nkey Enter", 8},  // the bar follows the pointer first
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        MenuSetup setup;
        if (c.items == 40) setup.items = numberedFiles(40);
        MenuResult result = showTestMenu(run.machine(), setup);
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.choice, c.choice) << c.script;
        EXPECT_TRUE(run.events().empty()) << c.script << ": the wheel was refused";
    }
}

TEST(PopupMenu, EveryItemOfALongListIsReachedByTheKeys) {
    MenuSetup setup;
    setup.items = numberedFiles(40);
    for (int item = 1; item <= 40; ++item) {
        HeadlessMachine run(repeated("key Down\n", item - 1) + "key Enter\n");
        EXPECT_EQ(showTestMenu(run.machine(), setup).choice, item);
    }
}

TEST(PopupMenu, TheViewFollowsTheBarWithMarksWhereMoreItemsLie) {
    HeadlessMachine run("wait 1\n" + repeated("key Down\n", 29) + "wait 1\nkey Esc\n");
    Machine& m = run.machine();
    std::vector<std::vector<std::string>> views;
    std::vector<std::string> barAttributes;
    m.setTickHandler([&] {
        ScreenSave save;
        saveScreen(m, save);
        restoreScreenPage(m, save, 1);
        views.push_back({pageText(m, 1, 35, 45, 1), pageText(m, 2, 35, 45, 1), pageText(m, 3, 35, 45, 1),
                         pageText(m, 4, 35, 45, 1), pageText(m, 24, 35, 45, 1), pageText(m, 25, 35, 45, 1)});
        barAttributes.push_back(pageAttributes(m, 4, 36, 44, 1) + " " + pageAttributes(m, 24, 36, 44, 1));
    });
    MenuSetup setup;
    setup.header = "Files";
    setup.items = numberedFiles(40);
    showTestMenu(m, setup);
    m.setTickHandler({});
    ASSERT_EQ(views.size(), 2u);
    const std::vector<std::string> atOpening = {"╒═════════╕", "│  Files  │", "│═════════│",
                                                "│ File 01 │", "│ File 21 │", "╘════════↓╛"};
    const std::vector<std::string> onItem30 = {"╒════════↑╕", "│  Files  │", "│═════════│",
                                               "│ File 10 │", "│ File 30 │", "╘════════↓╛"};
    EXPECT_EQ(views[0], atOpening);
    EXPECT_EQ(views[1], onItem30);
    EXPECT_EQ(barAttributes[0], repeated(kBarAttribute, 9) + " " + repeated(kItemAttribute, 9));
    EXPECT_EQ(barAttributes[1], repeated(kItemAttribute, 9) + " " + repeated(kBarAttribute, 9));
}

TEST(PopupMenu, ALongListScrollsWhileThePointerRestsOnTheRuleOrTheBottomBorder) {
    struct Case {
        const char* script;
        int choice;
    };
    const Case cases[] = {
        // One item at once on arriving at the border, then one for every two ticks.
        {"move 25 40\nkey Enter", 22},
        {"move 25 40\nwait 10\nmove 25 40\nclick left 24 40", 27},
        {"move 25 40\nwait 11\nmove 25 40\nkey Enter", 27},
        {"move 25 40\nwait 60\nmove 25 40\nclick left 24 40", 40},
        {"move 25 40\nwait 60\nmove 25 40\nmove 10 40\nclick left", 26},
        // A left press on the border scrolls but does not choose.
        {"click left 25 40\nkey Enter", 22},
        {"key PgDn\nkey PgDn\nmove 3 40\nclick left 4 40", 19},
        {"key PgDn\nkey PgDn\nmove 3 40\nwait 100\nmove 3 40\nkey Enter", 1},
        {"move 3 40\nkey Enter", 1},
        {"move 25 40\nkey Down\nkey Enter", 23},
        {"move 25 40\nmove 4 40\nmove 25 40\nkey Enter", 23},
        {"move 10 40\nclick left", 7},
        {"move 25 40\nclick right", 0},
        // Beside the rule or the border the pointer is off the list: nothing scrolls.
        {"move 25 10\nwait 60\nmove 25 10\nkey Enter", 1},
        {"key PgDn\nkey PgDn\nmove 3 70\nwait 100\nmove 3 70\nkey Enter", 40},
        {"move 25 40\nmove 25 70\nwait 60\nmove 25 70\nkey Enter", 22},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        MenuSetup setup;
        setup.header = "Files";
        setup.items = numberedFiles(40);
        MenuResult result = showTestMenu(run.machine(), setup);
        EXPECT_EQ(result.status, 0) << c.script;
        EXPECT_EQ(result.choice, c.choice) << c.script;
    }
}

// A list that fits shows no marks, and the pointer on its bottom border is off the items.
TEST(PopupMenu, AListThatFitsDoesNotScroll) {
    HeadlessMachine run("move 25 40\nwait 20\nmove 25 40\nwait 1\nkey Enter\n");
    Machine& m = run.machine();
    OpenScreen grab;
    grabOnTicks(m, grab);
    MenuSetup setup;
    setup.header = "Files";
    setup.items = numberedFiles(21);
    EXPECT_EQ(showTestMenu(m, setup).choice, 1);
    m.setTickHandler({});
    EXPECT_EQ(pageText(m, 1, 35, 45, 1), "╒═════════╕");
    EXPECT_EQ(pageText(m, 4, 35, 45, 1), "│ File 01 │");
    EXPECT_EQ(pageText(m, 24, 35, 45, 1), "│ File 21 │");
    EXPECT_EQ(pageText(m, 25, 35, 45, 1), "╘═════════╛");
    EXPECT_EQ(grab.pointerY, 8 * 3) << "the pointer stays on the bar";
}

TEST(PopupMenu, GoldenUtilityMainMenu) {
    HeadlessMachine run("key Down\nsnap utility-main-menu\nkey Enter\n");
    Machine& m = run.machine();
    m.setColours(15, 1);
    m.clearScreen();
    m.locate(2, 2);
    m.print("ZEPHO FILE CONTROL UTILITY 1.0");
    MenuResult result = showTestMenu(m, {});
    EXPECT_EQ(result.choice, 2);
    EXPECT_TRUE(testing::snapshotMatchesGolden(run.directory().path(), "utility-main-menu", "toolkit/utility-main-menu"));
}

}  // namespace
}  // namespace nimbra
