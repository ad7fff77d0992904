/*
 * Drives the program's shared services on a headless machine: the beep, the wait for a key or
 * click, the menu, the clock and the way out. A script supplies keys, clicks and snapshots in
 * order, and a ProgramState built on the machine carries the settings a service reads. Results are
 * read back from the event list, the screen and its attributes, and from the next key left in the
 * script, which tells how many steps a service used up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "common/MenuTable.h"
#include "common/ProgramServices.h"
#include "common/ProgramState.h"
#include "support/TestSupport.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

int countOf(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

TEST(FrameNameMap, MapsZeroToAQuestionMarkAndEverythingElseToItself) {
    std::string map = buildFrameNameMap();
    ASSERT_EQ(map.size(), 256u);
    for (int code = 0; code < 256; ++code) {
        // The exception is the digit '0', code 48; code 0 maps to itself like the rest.
        char expected = code == '0' ? '?' : static_cast<char>(code);
        EXPECT_EQ(map[static_cast<std::size_t>(code)], expected) << "code " << code;
    }
}

TEST(BeepIfEnabled, SoundsOnlyForAnUpperCaseS) {
    const struct {
        char mode;
        int beeps;
    } cases[] = {{'S', 1}, {'s', 0}, {'Q', 0}, {' ', 0}};
    for (const auto& c : cases) {
        // A fresh machine for each mode starts with no beep from the mode before in its events.
        HeadlessMachine headless;
        ProgramState state(headless.machine());
        state.parameters.beepMode = c.mode;
        beepIfEnabled(state);
        EXPECT_EQ(countOf(headless.events(), "beep"), c.beeps) << "mode '" << c.mode << "'";
    }
}

// The script's second step tells whether the wait took exactly its first one.
TEST(WaitKeyOrClick, AKeyTypedBeforeTheWaitDoesNotEndIt) {
    HeadlessMachine headless("key a\nkey b\n");
    ProgramState state(headless.machine());
    // x is in the keyboard buffer before the call. If it were taken as the answer, the step 'key
    // a' would still be unread and the waitKey below would return a.
    headless.machine().keyboard.push(ordinaryKey('x'));
    waitKeyOrClick(state);
    EXPECT_TRUE(headless.machine().keyboard.empty());
    EXPECT_EQ(headless.machine().waitKey(), ordinaryKey('b'));
}

TEST(WaitKeyOrClick, EitherButtonEndsItWhenAMouseIsPresent) {
    for (const char* button : {"left", "right"}) {
        HeadlessMachine headless(std::string("click ") + button + "\nkey z\n");
        ProgramState state(headless.machine());
        // The wait heeds clicks only when mousePresent is set, so this comes before it; a reset
        // result above 0 means there is a mouse.
        state.mousePresent = resetMouse(headless.machine()) > 0;
        ASSERT_TRUE(state.mousePresent);
        waitKeyOrClick(state);
        EXPECT_EQ(headless.machine().waitKey(), ordinaryKey('z')) << button;
    }
}

TEST(WaitKeyOrClick, APressMadeBeforeTheWaitDoesNotCount) {
    HeadlessMachine headless("key q\nkey r\n");
    ProgramState state(headless.machine());
    state.mousePresent = resetMouse(headless.machine()) > 0;
    // The press comes after the reset, so it is the wait itself that has to pass over it.
    // Otherwise q would be the next key, not r.
    headless.machine().mouse.pressButton(MouseButton::left);
    headless.machine().mouse.releaseButton(MouseButton::left);
    waitKeyOrClick(state);
    EXPECT_EQ(headless.machine().waitKey(), ordinaryKey('r'));
}

TEST(WaitKeyOrClick, WithoutAMouseAClickIsNotSeen) {
    HeadlessMachine headless("click left\nkey k\nkey m\n");
    ProgramState state(headless.machine());
    state.mousePresent = false;
    // The click step is used up without ending the wait, k ends it and m is left. A wait ended by
    // the click would leave k.
    waitKeyOrClick(state);
    EXPECT_EQ(headless.machine().waitKey(), ordinaryKey('m'));
}

// A small menu table: menu 1 with a header narrower than its items.
void fillTestMenu(ProgramState& state) {
    // The header is 24 characters and the items are 26, which leaves showMenu two blanks to add.
    state.menus.menuHeaders[1] = "     Select Option      ";
    state.menus.menuItemCounts[1] = 3;
    state.menus.menuItems[1] = {"", " Magnify to 450 Mi. scale ", " Full Scale View          ",
                                " Main Menu                "};
    state.parameters.popupForeground = 0;
    state.parameters.popupBackground = 7;
    state.parameters.headerForeground = 15;
    state.parameters.headerBackground = 4;
}

TEST(ShowMenu, ReturnsTheChoiceAndStoresTheCentredHeaderBack) {
    // Enter returns the item under the bar, which starts on item 1, so two Downs give 3. Esc and
    // the right button both return 0, which is no item's number.
    const struct {
        const char* script;
        int choice;
    } cases[] = {{"key Enter\n", 1}, {"key Down\nkey Down\nkey Enter\n", 3}, {"key Esc\n", 0}, {"click right\n", 0}};
    for (const auto& c : cases) {
        HeadlessMachine headless(c.script);
        ProgramState state(headless.machine());
        fillTestMenu(state);
        EXPECT_EQ(showMenu(state, 1), c.choice) << c.script;
        // The table itself is changed: the header is now 26 wide, with both blanks added at its
        // right end.
        EXPECT_EQ(state.menus.menuHeaders[1], "     Select Option        ") << c.script;
        EXPECT_EQ(state.menus.menuItemCounts[1], 3);
    }
}

// Menu 1 of three items, 26 wide, centred: header on row 10 from column 28, items on
// rows 12 to 14, the bar on item 1.
TEST(ShowMenu, DrawsWithThePopupColoursOfTheParameters) {
    HeadlessMachine headless("snap open\nkey Enter\n");
    ProgramState state(headless.machine());
    fillTestMenu(state);
    ASSERT_EQ(showMenu(state, 1), 1);
    std::string attributes = headless.directory().read("open.attr");
    ASSERT_FALSE(attributes.empty());
    auto cellAttribute = [&](int row, int column) {
        // A row of the snapshot is 80 cells of two hex digits and a line end, 161 characters, so
        // row 10, column 28 is at 9 * 161 + 27 * 2 = 1503. The digits are background, then
        // foreground: 15 on 4 is 4F.
        return attributes.substr(static_cast<std::size_t>((row - 1) * 161 + (column - 1) * 2), 2);
    };
    EXPECT_EQ(cellAttribute(10, 28), "4F");  // header: 15 on 4
    // Column 53 is the last of the 26 from column 28, so the header colour covers the padding too.
    EXPECT_EQ(cellAttribute(10, 53), "4F");
    EXPECT_EQ(cellAttribute(12, 30), "07");  // the bar: the item colours swapped
    EXPECT_EQ(cellAttribute(13, 30), "70");  // an item: 0 on 7
}

TEST(QuitProgram, EndsWithLocksOffAndAClearedWhiteOnBlackScreen) {
    HeadlessMachine headless;
    ProgramState state(headless.machine());
    state.parameters.clockAttribute = 31;
    Machine& machine = headless.machine();
    // Colours, text, locks and clock are first set away from how they must end, so that a step
    // left out of quitProgram shows in the checks below.
    machine.setColours(14, 1);
    machine.clearScreen();
    machine.print("something on the screen");
    machine.setLockFlags(kCapsLock | kNumLock);
    switchClockOn(state);
    int status = headless.run([&](Machine&) { quitProgram(state); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(machine.keyboard.lockFlags(), 0);
    EXPECT_FALSE(state.clock.installed);
    for (int row = 1; row <= kTextRows; ++row) {
        EXPECT_EQ(headless.textRow(row), std::string(80, ' ')) << "row " << row;
        EXPECT_EQ(headless.attributeRow(row), [] {
            std::string all;
            for (int i = 0; i < 80; ++i) all += "07";
            return all;
        }()) << "row " << row;
    }
    EXPECT_EQ(countOf(headless.events(), "locks 00"), 1);
}

TEST(QuitProgram, LogsNoLockChangeWhenNoLockWasOn) {
    HeadlessMachine headless;
    ProgramState state(headless.machine());
    headless.run([&](Machine&) { quitProgram(state); });
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // event begins with "locks".
    for (const std::string& event : headless.events()) EXPECT_EQ(event.rfind("locks", 0), std::string::npos) << event;
}

TEST(SwitchClock, OnItPaintsAtRow25Column68InTheClockAttribute) {
    HeadlessMachine headless;
    ProgramState state(headless.machine());
    state.parameters.clockAttribute = 31;
    switchClockOn(state);
    EXPECT_TRUE(state.clock.installed);
    // Column 68 is index 67, and the last digit of the seconds is left open. In the attribute row
    // a cell takes two characters, so the same 11 cells are the 22 characters from 134.
    EXPECT_TRUE(std::regex_match(headless.textRow(25).substr(67, 11), std::regex("02:07:0[0-9] pm")))
        << headless.textRow(25);
    EXPECT_EQ(headless.attributeRow(25).substr(134, 22), "1F1F1F1F1F1F1F1F1F1F1F");
    switchClockOff(state);
    EXPECT_FALSE(state.clock.installed);
}

}  // namespace
}  // namespace nimbra
