#pragma once

#include <cstdint>

namespace nimbra {

// Which half of their blink the blinking things are in. The cursor blinks at twice
// the rate of blinking characters, about 3.75 and 1.9 times a second, as on the old
// adapters.
struct BlinkPhase {
    bool charactersOn = true;
    bool cursorOn = true;

    friend bool operator==(const BlinkPhase&, const BlinkPhase&) = default;
};

// What in a picture blinks, and so what a change of phase changes.
struct BlinkUse {
    bool characters = false;
    bool cursor = false;

    bool any() const { return characters || cursor; }
};

inline constexpr std::uint64_t kCursorBlinkHalfMilliseconds = 133;

BlinkPhase blinkPhaseAt(std::uint64_t milliseconds);
// The first moment after `milliseconds` at which some phase changes.
std::uint64_t nextBlinkEdge(std::uint64_t milliseconds);
// True when the picture drawn in phase `drawn` looks different in phase `now`.
bool blinkChanged(BlinkUse use, BlinkPhase drawn, BlinkPhase now);

}  // namespace nimbra
