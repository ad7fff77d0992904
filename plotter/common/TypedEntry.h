#pragma once

#include <string>

#include "ProgramState.h"

namespace nimbra {

// The typed entries of the text-file screens, shared by the plotter and the utility.
// While the user types, Caps Lock and Num Lock are on; an accepted entry turns every
// lock state off again.

// Reads three letters at the cursor (the caller has printed the prompt and left the
// cursor at row 6, column 56); anything else is refused and asked for again.
std::string askExtension(ProgramState& state);

// The typed file name screen: a name of an existing file in 8.3 form with its period
// where it belongs, or empty when the user pressed Enter alone.
std::string askTextFileName(ProgramState& state);

}  // namespace nimbra
