/*
 * Pins down when characters and the cursor blink, and which of those changes call for drawing, by
 * passing times and phases straight to the functions.
 */
#include <gtest/gtest.h>

#include "displays/window/Blinking.h"

namespace nimbra {
namespace {

struct PhaseCase {
    std::uint64_t milliseconds;
    BlinkPhase phase;
};

TEST(Blinking, CursorBlinksTwiceAsFastAsCharacters) {
    // A phase holds the characters first, then the cursor. The cursor flips every 133 ms and the
    // characters every 266, so the pattern repeats from 4 x 133 = 532.
    const PhaseCase cases[] = {
        {0, {true, true}},   {132, {true, true}},  {133, {true, false}}, {266, {false, true}},
        {399, {false, false}}, {532, {true, true}},
    };
    for (const PhaseCase& c : cases) EXPECT_EQ(blinkPhaseAt(c.milliseconds), c.phase) << c.milliseconds << " ms";
}

TEST(Blinking, NextEdgeIsTheNextChange) {
    EXPECT_EQ(nextBlinkEdge(0), 133u);
    EXPECT_EQ(nextBlinkEdge(132), 133u);
    // A time exactly on an edge gives the following edge, not itself.
    EXPECT_EQ(nextBlinkEdge(133), 266u);
}

TEST(Blinking, OnlyWhatBlinksInThePictureCallsForDrawing) {
    const BlinkPhase allOn{true, true}, cursorOff{true, false}, charactersOff{false, true};
    // The first argument says whether characters, then the cursor, blink in the picture; with
    // neither, a new phase changes nothing.
    EXPECT_FALSE(blinkChanged({}, allOn, charactersOff));
    EXPECT_FALSE(blinkChanged({true, false}, allOn, cursorOff));
    EXPECT_TRUE(blinkChanged({true, false}, allOn, charactersOff));
    EXPECT_TRUE(blinkChanged({false, true}, allOn, cursorOff));
    EXPECT_FALSE(blinkChanged({false, true}, allOn, charactersOff));
    EXPECT_FALSE(blinkChanged({true, true}, allOn, allOn));
}

}  // namespace
}  // namespace nimbra
