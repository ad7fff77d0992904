/*
 * A clock is switched on, moved and off through setClock, and the tests read the screen to see
 * what it painted. Its last argument decides: 1 installs or moves the clock, 0 removes it. After
 * that the machine's ticks drive it, whether they pass in waitTicks or in a wait step of the
 * script, and ClockState carries the text and the installed flag between calls.
 */
#include <gtest/gtest.h>

#include "ScreenText.h"
#include "support/TestSupport.h"
#include "toolkit/KeysMouseTimer.h"
#include "toolkit/OnScreenClock.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;
using testing::pageAttributes;
using testing::pageText;
using testing::repeated;

// The text, such as 01:05:09 pm, is 11 characters long, hence the last column at column + 10.
std::string clockCells(const Machine& m, int row = 25, int column = 68) { return pageText(m, row, column, column + 10); }

TEST(OnScreenClock, ShowsTheTimeReadPlusOneSecondAtOnce) {
    struct Case {
        TimeOfDay start;
        const char* shown;
    };
    // Hundredths are dropped and not rounded: 12:29:59.99 plus one second shows 12:30:00.
    const Case cases[] = {
        {{13, 5, 8, 0}, "01:05:09 pm"},  {{23, 59, 58, 0}, "11:59:59 pm"}, {{23, 59, 59, 0}, "12:00:00 am"},
        {{0, 0, 0, 0}, "12:00:01 am"},   {{12, 29, 59, 99}, "12:30:00 pm"}, {{11, 59, 59, 0}, "12:00:00 pm"},
        {{9, 59, 59, 0}, "10:00:00 am"}, {{22, 9, 30, 0}, "10:09:31 pm"},
    };
    for (const Case& c : cases) {
        HeadlessMachine run("", {1988, 3, 5}, c.start);
        ClockState clock;
        setClock(run.machine(), clock, 25, 68, 0x1E, 1);
        EXPECT_EQ(clockCells(run.machine()), c.shown) << c.shown;
        EXPECT_EQ(clock.text, c.shown);
        EXPECT_EQ(pageAttributes(run.machine(), 25, 68, 78), repeated("1E", 11)) << c.shown;
        // The clock state is destroyed before the machine at the end of each round, so the clock
        // is switched off first.
        setClock(run.machine(), clock, 25, 68, 0x1E, 0);
    }
}

TEST(OnScreenClock, AdvancesOneSecondEveryEighteenTicksPastMidnight) {
    HeadlessMachine run("", {1988, 3, 5}, {23, 59, 58, 0});
    Machine& m = run.machine();
    ClockState clock;
    // The dots show in columns 67 and 79 that nothing beside the 11 cells is painted.
    m.text.fill(0, makeCell('.', 0x07));
    setClock(m, clock, 25, 68, 0x4F, 1);
    EXPECT_EQ(clock.adapterKind, 3);
    EXPECT_EQ(pageText(m, 25, 67, 79), ".11:59:59 pm.");
    // One tick short of a second changes nothing; the eighteenth advances the text.
    waitTicks(m, 17);
    EXPECT_EQ(clockCells(m), "11:59:59 pm");
    waitTicks(m, 1);
    EXPECT_EQ(clockCells(m), "12:00:00 am");
    waitTicks(m, 18 * 60);
    EXPECT_EQ(clockCells(m), "12:01:00 am");
    setClock(m, clock, 25, 68, 0x4F, 0);
}

TEST(OnScreenClock, PaintsWhileTheProgramWaitsForAKey) {
    HeadlessMachine run("wait 36\nkey x\n", {1988, 3, 5}, {14, 7, 0, 0});
    Machine& m = run.machine();
    ClockState clock;
    setClock(m, clock, 25, 68, 0x1E, 1);
    EXPECT_EQ(readConsoleKey(m).key, 'x');
    // 14:07:00 is shown as 02:07:01 at once, and the 36 ticks before the key add two seconds.
    EXPECT_EQ(clockCells(m), "02:07:03 pm");
    setClock(m, clock, 25, 68, 0x1E, 0);
}

TEST(OnScreenClock, SwitchingOnTwiceInstallsOnceAndOneSwitchingOffRemovesIt) {
    HeadlessMachine run("", {1988, 3, 5}, {14, 7, 0, 0});
    Machine& m = run.machine();
    ClockState clock;
    setClock(m, clock, 25, 68, 0x1E, 1);
    waitTicks(m, 18);
    EXPECT_EQ(clockCells(m), "02:07:02 pm");
    // Moved: the time is read again (18 ticks are not quite a second) and painted at once.
    setClock(m, clock, 1, 1, 0x70, 1);
    EXPECT_TRUE(clock.installed);
    EXPECT_EQ(clockCells(m, 1, 1), "02:07:01 pm");
    waitTicks(m, 18);
    EXPECT_EQ(clockCells(m, 1, 1), "02:07:02 pm");  // one second in 18 ticks, not two
    EXPECT_EQ(clockCells(m), "02:07:02 pm");        // the old place is no longer painted

    // One call is enough although the clock was switched on twice.
    setClock(m, clock, 1, 1, 0x70, 0);
    EXPECT_FALSE(clock.installed);
    waitTicks(m, 36);
    EXPECT_EQ(clockCells(m, 1, 1), "02:07:02 pm");  // the last text stays
}

TEST(OnScreenClock, OffWhenNotOnAndOtherModesDoNothing) {
    HeadlessMachine run;
    Machine& m = run.machine();
    int ticksSeen = 0;
    // A handler of the test's own counts ticks, so a setClock that replaced it would leave the
    // count short of 5.
    m.setTickHandler([&ticksSeen] { ++ticksSeen; });
    std::string before = clockCells(m);
    ClockState clock;
    setClock(m, clock, 25, 68, 0x1E, 0);
    // Values other than 0 and 1 are ignored, and adapterKind keeps its initial 0.
    setClock(m, clock, 25, 68, 0x1E, 2);
    setClock(m, clock, 25, 68, 0x1E, -1);
    EXPECT_FALSE(clock.installed);
    EXPECT_EQ(clock.adapterKind, 0);
    waitTicks(m, 5);
    EXPECT_EQ(ticksSeen, 5);  // the handler in place was left alone
    EXPECT_EQ(clockCells(m), before);
    // The handler refers to ticksSeen, which goes out of scope before the machine does.
    m.setTickHandler({});
}

}  // namespace
}  // namespace nimbra
