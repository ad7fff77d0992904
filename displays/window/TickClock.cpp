/*
 * Converts between timer ticks and real time, in whole numbers except for seconds.
 */
#include "displays/window/TickClock.h"

namespace nimbra {

namespace {
constexpr std::uint64_t kTimerHz = 1193180;
constexpr std::uint64_t kTimerDivisor = 65536;
constexpr std::uint64_t kMillisecondsPerSecond = 1000;
}  // namespace

std::uint64_t ticksAfterMilliseconds(std::uint64_t milliseconds) {
    return milliseconds * kTimerHz / (kTimerDivisor * kMillisecondsPerSecond);
}

std::uint64_t millisecondsAtTick(std::uint64_t tick) {
    std::uint64_t scaled = tick * kTimerDivisor * kMillisecondsPerSecond;
    // Adding kTimerHz - 1 rounds up: tick 1 falls at 54.9 ms and gives 55, the first value for
    // which ticksAfterMilliseconds returns 1.
    return (scaled + kTimerHz - 1) / kTimerHz;
}

double secondsOfTicks(std::uint64_t ticks) {
    return static_cast<double>(ticks * kTimerDivisor) / static_cast<double>(kTimerHz);
}

}  // namespace nimbra
