#pragma once

#include "setup/SetupState.h"

namespace nimbra {

// The opening screen and its question. Returns to go on ("C", "c" or an empty answer);
// "E" or "e" ends the program at once, leaving the parameter file as it was; any other
// answer draws the screen again.
void showOpeningScreen(SetupState& state);

}  // namespace nimbra
