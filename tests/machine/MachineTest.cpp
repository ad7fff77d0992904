/*
 * Runs the machine without a display and checks its text screen, keyboard, mouse, clock and
 * graphics printing. Each test builds its own HeadlessMachine, in the input tests with a script of
 * steps, then calls the machine as a program would and reads back screen rows, cursor, keys or
 * pixels. Script steps are consumed in order as the machine waits or asks for input, so the order
 * of calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

TEST(MachineConsole, PrintsAtTheCursorAndEndsLines) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.setColours(14, 1);
    m.clearScreen();
    m.locate(3, 10);
    m.print("HELLO");
    EXPECT_EQ(m.cursorRow(), 4);
    EXPECT_EQ(m.cursorColumn(), 1);
    m.print("AB", LineEnd::stay);
    EXPECT_EQ(m.cursorColumn(), 3);
    EXPECT_EQ(run.textRow(3).substr(9, 5), "HELLO");
    // Rows and columns count from 1, string positions from 0, and a cell takes two hex digits
    // here. Column 10 is thus at 9 * 2 = 18, and 1E is background 1 with foreground 14.
    EXPECT_EQ(run.attributeRow(3).substr(18, 2), "1E");
    EXPECT_EQ(run.textRow(4).substr(0, 2), "AB");
}

TEST(MachineConsole, TextThatDoesNotFitStartsOnTheNextRow) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.clearScreen();
    m.locate(2, 23);
    // The 22 blanks and three stars end at column 47, and the next text fills columns 48 to 79.
    // One column is left for a text of 69 characters, so it moves to row 3 whole instead of being
    // split.
    m.print("                      ***", LineEnd::stay);
    m.print("'ed frame(s) exist at this time.", LineEnd::stay);
    m.print("             If you select an existing frame, it will be overwritten.");
    EXPECT_EQ(run.textRow(2).substr(44, 3), "***");
    EXPECT_EQ(run.textRow(3).substr(0, 69), "             If you select an existing frame, it will be overwritten.");
}

TEST(MachineConsole, LongTextWrapsAndTheLastRowScrolls) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.clearScreen();
    m.locate(1, 1);
    m.print("top");
    m.locate(25, 1);
    m.print("bottom");  // the line end on row 25 scrolls
    EXPECT_EQ(run.textRow(24).substr(0, 6), "bottom");
    EXPECT_EQ(run.textRow(1).substr(0, 3), "   ");
    m.locate(10, 1);
    // A text longer than a row has to be split: 80 characters fill row 10 and 20 go to row 11.
    m.print(std::string(100, 'x'), LineEnd::stay);
    EXPECT_EQ(run.textRow(11).substr(0, 21), std::string(20, 'x') + " ");
}

TEST(MachineConsole, AFullLastRowDoesNotScroll) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.clearScreen();
    m.locate(1, 1);
    m.print("first", LineEnd::stay);
    m.locate(25, 1);
    // The last character lands in the bottom right corner. Scrolling at that moment would push
    // "first" off the screen.
    m.print(std::string(80, '='), LineEnd::stay);
    EXPECT_EQ(run.textRow(1).substr(0, 5), "first");
    EXPECT_EQ(run.textRow(25), std::string(80, '='));
}

TEST(MachineConsole, PrintZonesAndNumbers) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.clearScreen();
    m.locate(13, 12);
    m.print("WIND CONDITION CODE IS ", LineEnd::stay);
    // The text ends at column 34, and the next zone starts at column 43.
    m.moveToNextZone();
    EXPECT_EQ(m.cursorColumn(), 43);
    m.print("S", LineEnd::stay);
    m.locate(19, 15);
    m.print("WIND CHILL TEMPERATURE = ", LineEnd::stay);
    m.printNumber(-21);
    EXPECT_EQ(run.textRow(13).substr(42, 1), "S");
    EXPECT_EQ(run.textRow(19).substr(14, 30), "WIND CHILL TEMPERATURE = -21  ");
}

TEST(MachineConsole, BackgroundsAboveSevenShowDim) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.setColours(15, 9);
    // Only the low three bits of the background count, so 9 becomes 1.
    EXPECT_EQ(m.attribute(), 0x1F);
    m.setColours(20, 1);
    // Foreground 20 is 16 + 4: the 4 stays in the low digit and the 16 becomes the blink bit 0x80,
    // giving 0x80 + 0x10 + 0x04.
    EXPECT_EQ(m.attribute(), 0x94);
}

TEST(MachineInput, LineInputEchoesAndEdits) {
    HeadlessMachine run("type abX\nkey Backspace\nline c  \n");
    Machine& m = run.machine();
    m.clearScreen();
    m.locate(6, 56);
    // Backspace removes the X, and the blanks typed after the c are dropped from the result.
    EXPECT_EQ(m.inputLine(), "abc");
    EXPECT_EQ(run.textRow(6).substr(55, 5), "abc  ");
}

TEST(MachineInput, KeepBlanksKeepsThem) {
    HeadlessMachine run("line  5 \n");
    EXPECT_EQ(run.machine().inputLineKeepBlanks(), " 5 ");
}

// A typed line is read as a number and left on the screen as typed; text, an empty
// line and a value no 32-bit float holds (so that no result is computed from it) are
// no number.
TEST(MachineInput, ATypedLineIsANumberOrNone) {
    // The largest 32-bit float is about 3.4028E38, so 3.4E38 is accepted and 1E39 is not. 1D400 is
    // too large even for a double.
    const struct {
        std::string typed;
        std::optional<float> value;
    } cases[] = {{"29.5", 29.5f}, {"abc", std::nullopt}, {"", std::nullopt}, {"1E39", std::nullopt},
                 {"-4E38", std::nullopt}, {"1D400", std::nullopt}, {"3.4E38", 3.4e38f}, {"12abc", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        HeadlessMachine run("line " + c.typed + "\n");
        Machine& m = run.machine();
        m.clearScreen();
        m.locate(7, 63);
        EXPECT_EQ(m.inputNumber(), c.value);
        // The two blanks show that nothing was printed after the typed text.
        std::string shown = c.typed + "  ";
        EXPECT_EQ(run.textRow(7).substr(62, shown.size()), shown);
    }
}

// Letters typed while the emulated Caps Lock is on arrive in upper case, whatever case
// the user's keyboard gave them; with the lock off they arrive as typed.
TEST(MachineInput, CapsLockGivesCapitalLetters) {
    HeadlessMachine run("line aB1 z.\nline aB1 z.\n");
    Machine& m = run.machine();
    m.setLockFlags(kCapsLock | kNumLock);
    // Only letters change; the digit, the blank and the full stop pass as typed.
    EXPECT_EQ(m.inputLine(), "AB1 Z.");
    EXPECT_EQ(m.keyboard.lockFlags(), kCapsLock | kNumLock);
    m.setLockFlags(0);
    EXPECT_EQ(m.inputLine(), "aB1 z.");
    EXPECT_EQ(run.events(), (std::vector<std::string>{"locks 60", "locks 00"}));
}

TEST(MachineInput, InkeyGivesExtendedKeysAfterAZero) {
    HeadlessMachine run("key Down\nkey a\n");
    Machine& m = run.machine();
    // The length is given because the string starts with a zero byte, which would otherwise end
    // it.
    EXPECT_EQ(m.inkey(), std::string("\0P", 2));
    EXPECT_EQ(m.inkey(), "a");
}

TEST(MachineInput, AScriptThatRunsOutEndsTheRunWithStatusThree) {
    HeadlessMachine run("key a\n");
    int status = run.run([](Machine& m) {
        m.waitKey();
        m.waitKey();
    });
    EXPECT_EQ(status, 3);
}

TEST(MachineInput, FlushingTakesNoStep) {
    HeadlessMachine run("key a\n");
    Machine& m = run.machine();
    m.flushKeyboard();
    // The scripted key is still there after the flush, which empties the keyboard but does not
    // consume steps.
    EXPECT_EQ(m.waitKey(), ordinaryKey('a'));
}

TEST(MachineMouse, AClickIsHeldUntilTheNextStep) {
    HeadlessMachine run("click left 10 40\nkey Enter\n");
    Machine& m = run.machine();
    m.mouse.reset();
    EXPECT_FALSE(m.keyAvailable());
    m.refreshMouse();
    EXPECT_TRUE(m.mouse.buttonDown(MouseButton::left));
    // The mouse position is in pixels, eight to a cell: column 40 gives 39 * 8 = 312 and row 10
    // gives 72.
    EXPECT_EQ(m.mouse.x(), 39 * 8);
    EXPECT_EQ(m.mouse.y(), 9 * 8);
    EXPECT_EQ(m.mouse.takePresses().left, 1);
    // Taking the presses also clears the count.
    EXPECT_EQ(m.mouse.takePresses().left, 0);
    // Asking for a key now moves the script on to Enter, and leaving the click step releases the
    // button.
    EXPECT_TRUE(m.keyAvailable());
    EXPECT_FALSE(m.mouse.buttonDown(MouseButton::left));
}

TEST(MachineTime, WaitsAreVirtualAndDriveTheTickHandler) {
    HeadlessMachine run("wait 18\nkey a\n", {1988, 12, 31}, {23, 59, 59, 0});
    Machine& m = run.machine();
    int ticks = 0;
    m.setTickHandler([&] { ++ticks; });
    m.waitTicks(36);
    EXPECT_EQ(ticks, 36);
    // The script's wait of 18 ticks passes before the key arrives, so the handler has run 36 + 18
    // = 54 times.
    m.waitKey();
    EXPECT_EQ(ticks, 54);
    EXPECT_EQ(m.ticks(), 54u);
    EXPECT_EQ(m.dateText(), "01-01-1989");
    // At about 18.2 ticks a second, 54 ticks are just under 3 seconds, which carries 23:59:59 past
    // midnight and into the new year.
    EXPECT_EQ(m.timeText(), "00:00:01");
}

TEST(MachineGraphics, PrintingInGraphicsModeDrawsIntoThePixels) {
    HeadlessMachine run;
    Machine& m = run.machine();
    m.setScreenMode(ScreenMode::graphics);
    m.setColours(6);
    m.locate(22, 5);
    m.print("NIMBRA");
    int lit = 0;
    // Character cells are 8 by 14 pixels, so row 22 covers pixel rows 294 to 307 and columns 5 to
    // 10 cover pixels 32 to 79.
    for (int y = 21 * 14; y < 22 * 14; ++y)
        for (int x = 4 * 8; x < 10 * 8; ++x) lit += m.graphics.pixel(x, y) == 6;
    // The bound is loose so that the test does not depend on the exact shape of the letters.
    EXPECT_GT(lit, 20);
    EXPECT_EQ(m.graphics.pixel(0, 0), 0);
}

}  // namespace
}  // namespace nimbra
