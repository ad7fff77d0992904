#pragma once

#include "setup/SetupState.h"

namespace nimbra {

// The interframe delay of frame replay, 0-999 ticks, stored as three digits.
void askReplayDelay(SetupState& state);
// The three extensions of the text file display, with their confirmation.
void askExtensions(SetupState& state);
// "E" (external program) or "B" (internal display), by one key.
void askTextViewMethod(SetupState& state);
// "Q" (quiet) or "S" (sound), by one key.
void askBeepMode(SetupState& state);

}  // namespace nimbra
