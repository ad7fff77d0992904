/*
 * Derives both blink phases from the time alone, by counting half periods, so no state is kept.
 */
#include "displays/window/Blinking.h"

namespace nimbra {

// At 300 ms half is 2: characters off, cursor on; the next edge is 399.
BlinkPhase blinkPhaseAt(std::uint64_t milliseconds) {
    std::uint64_t half = milliseconds / kCursorBlinkHalfMilliseconds;
    return {half / 2 % 2 == 0, half % 2 == 0};
}

std::uint64_t nextBlinkEdge(std::uint64_t milliseconds) {
    return (milliseconds / kCursorBlinkHalfMilliseconds + 1) * kCursorBlinkHalfMilliseconds;
}

bool blinkChanged(BlinkUse use, BlinkPhase drawn, BlinkPhase now) {
    return (use.characters && drawn.charactersOn != now.charactersOn) || (use.cursor && drawn.cursorOn != now.cursorOn);
}

}  // namespace nimbra
