#pragma once

#include "setup/SetupState.h"

namespace nimbra {

// The whole configuration dialogue, from the back-up of the old files to the writing of
// "ZEPHO.PRM"; it always ends the program.
[[noreturn]] void runSetup(SetupState& state);

}  // namespace nimbra
