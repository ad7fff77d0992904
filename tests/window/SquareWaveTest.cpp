/*
 * Checks generated square waves by their length, their first sample and the switches between
 * positive and not positive, which signChanges counts for pitch and silence alike.
 */
#include <gtest/gtest.h>

#include "displays/window/SquareWave.h"

namespace nimbra {
namespace {

// Zero counts as not positive, so a silent wave has no changes, nor has one of fewer than two
// samples.
int signChanges(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
    return changes;
}

struct WaveCase {
    int frequencyHz;
    int sampleRate;
    int expectedChanges;  // in one second: two per period, less the one at the very end
};

TEST(SquareWave, PitchAndLength) {
    // 800 Hz has 1600 half periods in a second, so 1599 changes between them. At 37 Hz a half
    // period is about 595.9 samples, and rounding must not add or lose a change.
    const WaveCase cases[] = {{800, 44100, 1599}, {440, 48000, 879}, {1000, 8000, 1999}, {37, 44100, 73}};
    for (const WaveCase& c : cases) {
        std::vector<std::int16_t> wave = squareWave(c.frequencyHz, static_cast<std::uint64_t>(c.sampleRate), c.sampleRate);
        EXPECT_EQ(wave.size(), static_cast<std::size_t>(c.sampleRate)) << c.frequencyHz << " Hz";
        EXPECT_EQ(signChanges(wave), c.expectedChanges) << c.frequencyHz << " Hz at " << c.sampleRate;
        EXPECT_GT(wave.front(), 0) << c.frequencyHz << " Hz";
    }
}

TEST(SquareWave, HalvesAreEqual) {
    // 1000 Hz at 8000 samples a second: four high, four low.
    std::vector<std::int16_t> wave = squareWave(1000, 16, 8000);
    for (std::size_t i = 0; i < wave.size(); ++i) EXPECT_EQ(wave[i] > 0, i % 8 < 4) << "sample " << i;
}

TEST(SquareWave, SilenceForFrequenciesThatCannotSound) {
    for (int frequency : {0, -5, 30000}) {
        std::vector<std::int16_t> wave = squareWave(frequency, 100, 44100);
        EXPECT_EQ(wave.size(), 100u) << frequency;
        EXPECT_EQ(signChanges(wave), 0) << frequency;
        // A constant high level would pass the sign check too; this tells it from silence.
        EXPECT_EQ(wave.front(), 0) << frequency;
    }
}

}  // namespace
}  // namespace nimbra
