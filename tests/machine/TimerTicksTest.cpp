/*
 * Checks the conversion between ticks of a timer that runs at about 18.2065 a second and time in a
 * unit given as its number per second. ticksOfTime and timeOfTicks each take a rounding direction.
 * Going to time rounded up and back to ticks rounded down must return the tick started from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "machine/TimerTicks.h"

namespace nimbra {
namespace {

struct TickCase {
    std::uint64_t milliseconds;
    std::uint64_t ticks;
};

TEST(TimerTicks, TicksAfterMillisecondsAreWholeTicksPassed) {
    // A tick lasts about 54.93 ms, so 54 ms have passed none and 55 ms one. An hour holds 65543.3
    // ticks, of which the whole ones count.
    const TickCase cases[] = {{0, 0}, {54, 0}, {55, 1}, {1000, 18}, {10000, 182}, {3600000, 65543}};
    for (const TickCase& c : cases)
        EXPECT_EQ(ticksOfTime(c.milliseconds, kMillisecondsPerSecond, Rounding::down), c.ticks) << c.milliseconds;
}

TEST(TimerTicks, TheMillisecondATickIsReachedIsTheFirstThatCountsIt) {
    // 18 ticks last 988.66 ms, so 989 is the first whole millisecond that has them behind it.
    const TickCase cases[] = {{0, 0}, {55, 1}, {989, 18}, {9997, 182}};
    for (const TickCase& c : cases) {
        std::uint64_t reached = timeOfTicks(c.ticks, kMillisecondsPerSecond, Rounding::up);
        EXPECT_EQ(reached, c.milliseconds) << "tick " << c.ticks;
        EXPECT_EQ(ticksOfTime(reached, kMillisecondsPerSecond, Rounding::down), c.ticks) << "tick " << c.ticks;
        // Tick 0 is reached at 0, and one less would wrap around to the largest unsigned value.
        if (reached > 0) {
            EXPECT_EQ(ticksOfTime(reached - 1, kMillisecondsPerSecond, Rounding::down), c.ticks - 1);
        }
    }
}

TEST(TimerTicks, NearestRoundsHalfUp) {
    // 1000 ms is 18.2065 ticks, 27 ms 0.4916, 28 ms 0.5098.
    EXPECT_EQ(ticksOfTime(1000, kMillisecondsPerSecond, Rounding::nearest), 18u);
    EXPECT_EQ(ticksOfTime(27, kMillisecondsPerSecond, Rounding::nearest), 0u);
    EXPECT_EQ(ticksOfTime(28, kMillisecondsPerSecond, Rounding::nearest), 1u);
    // 9 ticks are 49.43 hundredths, 10 ticks 54.93.
    EXPECT_EQ(timeOfTicks(9, kHundredthsPerSecond, Rounding::nearest), 49u);
    EXPECT_EQ(timeOfTicks(10, kHundredthsPerSecond, Rounding::nearest), 55u);
    EXPECT_EQ(timeOfTicks(10, kHundredthsPerSecond, Rounding::down), 54u);
}

TEST(TimerTicks, HugeValuesSaturate) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    // At almost 55 ms a tick the true product is far beyond 64 bits.
    EXPECT_EQ(timeOfTicks(kLargest, kMillisecondsPerSecond, Rounding::up), kLargest);
    // The largest time gives the largest count, not the quotient of about 0.0182 ticks per
    // millisecond.
    EXPECT_EQ(ticksOfTime(kLargest, kMillisecondsPerSecond, Rounding::down), kLargest);
}

TEST(TimerTicks, SecondsOfTicks) {
    EXPECT_NEAR(secondsOfTicks(18), 0.98866, 1e-5);
    EXPECT_NEAR(secondsOfTicks(182), 9.99644, 1e-5);
}

}  // namespace
}  // namespace nimbra
