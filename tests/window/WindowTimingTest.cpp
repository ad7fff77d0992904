#include <gtest/gtest.h>

#include "displays/window/Blinking.h"
#include "displays/window/TickClock.h"

namespace nimbra {
namespace {

struct TickCase {
    std::uint64_t milliseconds;
    std::uint64_t ticks;
};

TEST(TickClock, TicksAfterMilliseconds) {
    const TickCase cases[] = {{0, 0}, {54, 0}, {55, 1}, {1000, 18}, {10000, 182}, {3600000, 65543}};
    for (const TickCase& c : cases) EXPECT_EQ(ticksAfterMilliseconds(c.milliseconds), c.ticks) << c.milliseconds << " ms";
}

TEST(TickClock, MillisecondsAtTickIsTheFirstMomentTheTickIsReached) {
    const TickCase cases[] = {{0, 0}, {55, 1}, {989, 18}, {9997, 182}};
    for (const TickCase& c : cases) {
        EXPECT_EQ(millisecondsAtTick(c.ticks), c.milliseconds) << "tick " << c.ticks;
        EXPECT_EQ(ticksAfterMilliseconds(millisecondsAtTick(c.ticks)), c.ticks) << "tick " << c.ticks;
        if (c.milliseconds > 0) {
            EXPECT_EQ(ticksAfterMilliseconds(millisecondsAtTick(c.ticks) - 1), c.ticks - 1) << "tick " << c.ticks;
        }
    }
}

TEST(TickClock, SecondsOfTicks) {
    EXPECT_NEAR(secondsOfTicks(18), 0.98866, 1e-5);
    EXPECT_NEAR(secondsOfTicks(182), 9.99644, 1e-5);
}

struct PhaseCase {
    std::uint64_t milliseconds;
    BlinkPhase phase;
};

TEST(Blinking, CursorBlinksTwiceAsFastAsCharacters) {
    const PhaseCase cases[] = {
        {0, {true, true}},   {132, {true, true}},  {133, {true, false}}, {266, {false, true}},
        {399, {false, false}}, {532, {true, true}},
    };
    for (const PhaseCase& c : cases) EXPECT_EQ(blinkPhaseAt(c.milliseconds), c.phase) << c.milliseconds << " ms";
}

TEST(Blinking, NextEdgeIsTheNextChange) {
    EXPECT_EQ(nextBlinkEdge(0), 133u);
    EXPECT_EQ(nextBlinkEdge(132), 133u);
    EXPECT_EQ(nextBlinkEdge(133), 266u);
}

TEST(Blinking, OnlyWhatBlinksInThePictureCallsForDrawing) {
    const BlinkPhase allOn{true, true}, cursorOff{true, false}, charactersOff{false, true};
    EXPECT_FALSE(blinkChanged({}, allOn, charactersOff));
    EXPECT_FALSE(blinkChanged({true, false}, allOn, cursorOff));
    EXPECT_TRUE(blinkChanged({true, false}, allOn, charactersOff));
    EXPECT_TRUE(blinkChanged({false, true}, allOn, cursorOff));
    EXPECT_FALSE(blinkChanged({false, true}, allOn, charactersOff));
    EXPECT_FALSE(blinkChanged({true, true}, allOn, allOn));
}

}  // namespace
}  // namespace nimbra
