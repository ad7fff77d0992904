#pragma once

#include "utility/Utility.h"

namespace nimbra {

// " Frame Replay      ": the saved frames listed with their dates, and the one chosen
// shown on the graphics screen for the replay delay; then the main menu.
void viewFrame(Utility& utility);

}  // namespace nimbra
