/*
 * Ends the program with status 3 when it waits for input, and lets a sleep pass at once by moving
 * the tick count.
 */
#include "plotter/SilentDisplay.h"

#include "machine/ProgramEnd.h"

namespace nimbra {

void SilentDisplay::awaitInput(InputSink&, std::uint64_t) { throw ProgramEnd{kNoInputStatus}; }

void SilentDisplay::sleepUntil(InputSink& sink, std::uint64_t untilTick) {
    // A target already past leaves the count alone, so time never runs backwards.
    if (untilTick > ticks_) ticks_ = untilTick;
    sink.ticksPassed();
}

}  // namespace nimbra
