/*
 * A script of keys, mouse actions and waits stands in for the person, and the toolkit's keyboard,
 * timer and mouse calls are checked against it. Steps are taken only when the program asks for
 * input, so keyAvailable also serves here to bring in the next mouse step. The order of calls in a
 * test therefore has to follow the order of its script.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

TEST(ReadConsoleKey, GivesTheCodeAndCountOfTheWaitingKey) {
    struct Case {
        const char* script;
        int key, count;
    };
    // Extended keys give their scan code with a count of 2, ordinary keys their character code
    // with a count of 1.
    const Case cases[] = {
        {"key Down", 80, 2}, {"key Up", 72, 2}, {"key F1", 59, 2}, {"key a", 97, 1}, {"key Enter", 13, 1},
        {"key Esc", 27, 1},
        {"move 3 3", 0, 0},  // a step that brings no key: nothing was waiting
    };
    for (const Case& c : cases) {
        HeadlessMachine run(std::string(c.script) + "\nkey z\n");
        ConsoleKey key = readConsoleKey(run.machine());
        EXPECT_EQ(key.key, c.key) << c.script;
        EXPECT_EQ(key.count, c.count) << c.script;
        // Reading took the step's key only; the next is there for the next read.
        EXPECT_EQ(readConsoleKey(run.machine()).key, 'z') << c.script;
    }
}

TEST(KeyAvailable, LeavesTheKeyInTheBuffer) {
    HeadlessMachine run("key q\n");
    Machine& m = run.machine();
    EXPECT_TRUE(keyAvailable(m));
    EXPECT_TRUE(keyAvailable(m));
    EXPECT_EQ(readConsoleKey(m).key, 'q');
    // The only key has been read, so asking again finds no step left and ends the program with
    // status 3.
    EXPECT_EQ(run.run([](Machine& machine) { keyAvailable(machine); }), 3);  // the script has run out
}

TEST(FlushKeyboard, ThrowsAwayWaitingKeysWithoutTakingAStep) {
    HeadlessMachine run("key x\n");
    Machine& m = run.machine();
    // These two go straight into the buffer while x is still a step of the script, so the flush
    // must drop them and leave x to be read.
    m.keyboard.push(ordinaryKey('a'));
    m.keyboard.push(extendedKey(Key::kDown));
    flushKeyboard(m);
    EXPECT_TRUE(m.keyboard.empty());
    EXPECT_EQ(readConsoleKey(m).key, 'x');
}

TEST(Waits, LastEighteenTicksASecondAndNothingForZero) {
    struct Case {
        TimeOfDay start;
        int seconds, ticks;
        std::uint64_t expected;
    };
    // Two seconds are 2 * 18 = 36 ticks. The starts at 23:59:59.50 make the wait cross midnight,
    // where a wait measured by the time of day would go wrong.
    const Case cases[] = {
        {{14, 7, 0, 0}, 2, 0, 36},  {{14, 7, 0, 0}, 0, 0, 0},   {{14, 7, 0, 0}, 0, 5, 5},
        {{14, 7, 0, 0}, 0, 1, 1},   {{23, 59, 59, 50}, 2, 0, 36}, {{23, 59, 59, 50}, 0, 40, 40},
    };
    for (const Case& c : cases) {
        HeadlessMachine run("", {1988, 3, 5}, c.start);  // an empty script: a wait takes no step
        Machine& m = run.machine();
        std::uint64_t before = m.ticks();
        // The row with neither seconds nor ticks still calls waitSeconds, to show that zero
        // seconds pass no tick.
        if (c.seconds > 0 || c.ticks == 0) waitSeconds(m, c.seconds);
        if (c.ticks > 0) waitTicks(m, c.ticks);
        EXPECT_EQ(m.ticks() - before, c.expected) << c.start.hour << ":" << c.start.minute << " seconds "
                                                  << c.seconds << " ticks " << c.ticks;
    }
    HeadlessMachine run;
    waitTicks(run.machine(), 0);
    waitTicks(run.machine(), -3);
    EXPECT_EQ(run.machine().ticks(), 0u);
}

TEST(Mouse, ButtonsAreReportedWhileHeldAndPressesOnlyOnce) {
    HeadlessMachine run("press left\nrelease left\n");
    Machine& m = run.machine();
    EXPECT_EQ(resetMouse(m), 2);
    EXPECT_FALSE(keyAvailable(m));  // takes the press
    for (int reading = 0; reading < 3; ++reading) {
        // Both start as the opposite of what is expected, so a call that left them alone would
        // fail.
        bool left = false, right = true;
        getMouseButtons(m, left, right);
        EXPECT_TRUE(left) << "reading " << reading;
        EXPECT_FALSE(right) << "reading " << reading;
    }
    int leftPresses = 0, rightPresses = 0;
    getMousePresses(m, leftPresses, rightPresses);
    EXPECT_EQ(leftPresses, 1);
    EXPECT_EQ(rightPresses, 0);
    // Reading the presses clears the count, so the second reading gives 0.
    getMousePresses(m, leftPresses, rightPresses);
    EXPECT_EQ(leftPresses, 0);

    EXPECT_FALSE(keyAvailable(m));  // takes the release
    bool left = true, right = true;
    getMouseButtons(m, left, right);
    EXPECT_FALSE(left);
}

TEST(Mouse, PositionStaysWithinTheLimits) {
    HeadlessMachine run("move 25 80\nmove 12 35\nmove 2 2\n");
    Machine& m = run.machine();
    resetMouse(m);
    int x = 0, y = 0;
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    EXPECT_TRUE(mousePointerWithinLimits(m)) << "no display has said where the pointer is";
    // The limits run from x 240 to 392 and y 72 to 112. The pointer at 320, 100 is already inside
    // and must not move.
    setMouseLimits(m, 240, 72, 392, 112);
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    // Each coordinate is brought to its nearest limit by itself: 0 becomes 240 and 199 becomes
    // 112.
    setMousePosition(m, 0, 199);
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 112);
    // The person's pointer at row 25, column 80 is outside: the driver's stays put.
    keyAvailable(m);
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 112);
    EXPECT_FALSE(mousePointerWithinLimits(m));
    // Back within them at row 12, column 35, the driver's pointer follows.
    keyAvailable(m);
    getMousePosition(m, x, y);
    // A cell is 8 units wide and high, counted from 0: column 35 gives 34 * 8 = 272 and row 12
    // gives 11 * 8 = 88.
    EXPECT_EQ(x, 272);
    EXPECT_EQ(y, 88);
    EXPECT_TRUE(mousePointerWithinLimits(m));
    keyAvailable(m);  // row 2, column 2: outside again
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 272);
    EXPECT_EQ(y, 88);
    EXPECT_FALSE(mousePointerWithinLimits(m));
    showMousePointer(m);
    EXPECT_TRUE(m.mouse.pointerShown());
    hideMousePointer(m);
    EXPECT_FALSE(m.mouse.pointerShown());
}

// A press counts where the person points, inside the limits or not, and brings the
// driver's pointer back under the person's when the program had placed it elsewhere.
TEST(Mouse, APressIsMadeWhereThePersonPoints) {
    struct Case {
        const char* script;  // a move, then a click
        bool within;
        int x, y;
    };
    // A click without a place is made where the move left the person's pointer; one with a place
    // goes there first, so row 13, column 31 gives x 30 * 8 = 240 and y 12 * 8 = 96.
    const Case cases[] = {
        {"move 12 35\nclick left", true, 272, 88},
        {"move 25 80\nclick left", false, 392, 112},
        {"move 25 80\nclick left 13 31", true, 240, 96},
        {"move 13 31\nclick left 25 80", false, 392, 112},
    };
    for (const Case& c : cases) {
        HeadlessMachine run(c.script);
        Machine& m = run.machine();
        resetMouse(m);
        setMouseLimits(m, 240, 72, 392, 112);
        keyAvailable(m);  // the move
        // Parks the driver's pointer in the far corner, so that in the rows inside the limits only
        // the press can bring it back. In the outside rows it stays in that corner.
        setMousePosition(m, 392, 112);
        keyAvailable(m);  // the click
        int left = 0, right = 0;
        getMousePresses(m, left, right);
        EXPECT_EQ(left, 1) << c.script;
        EXPECT_EQ(mousePressedWithinLimits(m, MouseButton::left), c.within) << c.script;
        int x = 0, y = 0;
        getMousePosition(m, x, y);
        EXPECT_EQ(x, c.x) << c.script;
        EXPECT_EQ(y, c.y) << c.script;
    }
}

}  // namespace
}  // namespace nimbra
