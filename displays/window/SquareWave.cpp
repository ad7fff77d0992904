#include "displays/window/SquareWave.h"

namespace nimbra {

namespace {
// Loud enough to hear, well below full scale: a square wave sounds loud.
constexpr std::int16_t kAmplitude = 6000;
}  // namespace

std::vector<std::int16_t> squareWave(int frequencyHz, std::uint64_t sampleCount, int sampleRate) {
    std::vector<std::int16_t> samples(sampleCount, 0);
    if (frequencyHz <= 0 || sampleRate <= 0 || frequencyHz * 2 > sampleRate) return samples;
    // The half of the period a sample falls in, counted in whole numbers so that
    // long tones keep their pitch exactly.
    const auto cycleLength = static_cast<std::uint64_t>(sampleRate);
    const auto step = static_cast<std::uint64_t>(frequencyHz);
    for (std::uint64_t i = 0; i < sampleCount; ++i) {
        std::uint64_t position = (i * step) % cycleLength;
        samples[i] = position * 2 < cycleLength ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    }
    return samples;
}

}  // namespace nimbra
