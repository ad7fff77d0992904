#pragma once

#include <cstdint>

namespace nimbra {

// The old timer's ticks (1193180 / 65536 a second) against milliseconds of real time.
std::uint64_t ticksAfterMilliseconds(std::uint64_t milliseconds);
// The first millisecond at which tick `tick` has been reached.
std::uint64_t millisecondsAtTick(std::uint64_t tick);
// How long `ticks` ticks last, in seconds.
double secondsOfTicks(std::uint64_t ticks);

}  // namespace nimbra
