/*
 * Converts between clock time and timer ticks in whole numbers, both directions sharing one
 * overflow-checked scaling step with the ratio turned over.
 */
#include "machine/TimerTicks.h"

#include <limits>

namespace nimbra {

namespace {

constexpr std::uint64_t kTimerHz = 1193180;
constexpr std::uint64_t kTimerDivisor = 65536;
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// value x multiplier / divisor, rounded as asked; the largest value when it overflows.
std::uint64_t scaled(std::uint64_t value, std::uint64_t multiplier, std::uint64_t divisor, Rounding rounding) {
    // Taking the divisor off the limit leaves room for the rounding term added below, so neither
    // the product nor the sum can wrap.
    if (multiplier != 0 && value > (kLargest - divisor) / multiplier) return kLargest;
    std::uint64_t product = value * multiplier;
    switch (rounding) {
        case Rounding::down: return product / divisor;
        case Rounding::nearest: return (product + divisor / 2) / divisor;
        case Rounding::up: return (product + divisor - 1) / divisor;
    }
    return product / divisor;
}

}  // namespace

std::uint64_t ticksOfTime(std::uint64_t amount, std::uint64_t unitsPerSecond, Rounding rounding) {
    return scaled(amount, kTimerHz, kTimerDivisor * unitsPerSecond, rounding);
}

std::uint64_t timeOfTicks(std::uint64_t ticks, std::uint64_t unitsPerSecond, Rounding rounding) {
    // One tick in milliseconds is 65536000 / 1193180, about 54.9: 55 rounded up, and ticksOfTime
    // rounding down turns 55 back into 1 but 54 into 0.
    return scaled(ticks, kTimerDivisor * unitsPerSecond, kTimerHz, rounding);
}

double secondsOfTicks(std::uint64_t ticks) {
    return static_cast<double>(ticks) * static_cast<double>(kTimerDivisor) / static_cast<double>(kTimerHz);
}

}  // namespace nimbra
