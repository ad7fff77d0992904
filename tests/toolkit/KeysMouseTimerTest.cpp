#include <gtest/gtest.h>

#include "KeysMouseTimer.h"
#include "TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

TEST(ReadConsoleKey, GivesTheCodeAndCountOfTheWaitingKey) {
    struct Case {
        const char* script;
        int key, count;
    };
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
    EXPECT_EQ(run.run([](Machine& machine) { keyAvailable(machine); }), 3);  // the script has run out
}

TEST(FlushKeyboard, ThrowsAwayWaitingKeysWithoutTakingAStep) {
    HeadlessMachine run("key x\n");
    Machine& m = run.machine();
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
    const Case cases[] = {
        {{14, 7, 0, 0}, 2, 0, 36},  {{14, 7, 0, 0}, 0, 0, 0},   {{14, 7, 0, 0}, 0, 5, 5},
        {{14, 7, 0, 0}, 0, 1, 1},   {{23, 59, 59, 50}, 2, 0, 36}, {{23, 59, 59, 50}, 0, 40, 40},
    };
    for (const Case& c : cases) {
        HeadlessMachine run("", {1988, 3, 5}, c.start);  // an empty script: a wait takes no step
        Machine& m = run.machine();
        std::uint64_t before = m.ticks();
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
        bool left = false, right = true;
        getMouseButtons(m, left, right);
        EXPECT_TRUE(left) << "reading " << reading;
        EXPECT_FALSE(right) << "reading " << reading;
    }
    int leftPresses = 0, rightPresses = 0;
    getMousePresses(m, leftPresses, rightPresses);
    EXPECT_EQ(leftPresses, 1);
    EXPECT_EQ(rightPresses, 0);
    getMousePresses(m, leftPresses, rightPresses);
    EXPECT_EQ(leftPresses, 0);

    EXPECT_FALSE(keyAvailable(m));  // takes the release
    bool left = true, right = true;
    getMouseButtons(m, left, right);
    EXPECT_FALSE(left);
}

TEST(Mouse, PositionStaysWithinTheLimits) {
    HeadlessMachine run("move 25 80\n");
    Machine& m = run.machine();
    resetMouse(m);
    int x = 0, y = 0;
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    setMouseLimits(m, 240, 72, 392, 112);
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    setMousePosition(m, 0, 199);
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 112);
    keyAvailable(m);  // the pointer moved to row 25, column 80
    getMousePosition(m, x, y);
    EXPECT_EQ(x, 392);
    EXPECT_EQ(y, 112);
    showMousePointer(m);
    EXPECT_TRUE(m.mouse.pointerShown());
    hideMousePointer(m);
    EXPECT_FALSE(m.mouse.pointerShown());
}

}  // namespace
}  // namespace nimbra
