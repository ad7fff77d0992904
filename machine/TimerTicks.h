#pragma once

#include <cstdint>

namespace nimbra {

// The old timer ticks 1193180 / 65536 times a second, about 18.2. Every display tells
// its time in these ticks; these turn them into clock time and back, in units of
// 1/unitsPerSecond second (1000 for milliseconds, 100 for hundredths).
inline constexpr std::uint64_t kMillisecondsPerSecond = 1000;
inline constexpr std::uint64_t kHundredthsPerSecond = 100;

enum class Rounding { down, nearest, up };

// The ticks in `amount` units of time. Saturates at the largest value.
std::uint64_t ticksOfTime(std::uint64_t amount, std::uint64_t unitsPerSecond, Rounding rounding);
// The units of time that `ticks` ticks last: rounded up, the first moment the tick is
// reached. Saturates at the largest value.
std::uint64_t timeOfTicks(std::uint64_t ticks, std::uint64_t unitsPerSecond, Rounding rounding);
// How long `ticks` ticks last, in seconds.
double secondsOfTicks(std::uint64_t ticks);

}  // namespace nimbra
