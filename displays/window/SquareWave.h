#pragma once

#include <cstdint>
#include <vector>

namespace nimbra {

// `sampleCount` signed 16-bit samples of a square wave of `frequencyHz` at `sampleRate`,
// starting on its high half: the old speaker's sound. A frequency of 0 or one too high
// to be sampled gives silence of the same length.
std::vector<std::int16_t> squareWave(int frequencyHz, std::uint64_t sampleCount, int sampleRate);

}  // namespace nimbra
