#pragma once

#include "machine/Machine.h"
#include "utility/Utility.h"

namespace nimbra {

// The utility's whole run on a machine: start-up in its order, then the main menu until
// Quit. Without "ZEPHO.PRM" or "ZEPTOL.PRM" it ends with status 1 after the missing-file
// screen.
void runZeptol(Machine& machine);

// The credits screen and its wait.
void showUtilityCredits(Utility& utility);

}  // namespace nimbra
