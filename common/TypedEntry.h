#pragma once

#include <string>

#include "common/ProgramState.h"

namespace nimbra {

// The typed entries of the text-file screens, shared by the plotter and the utility.
// While the user types, Caps Lock and Num Lock are on; an accepted entry turns every
// lock state off again.

// Reads three letters at the cursor (the caller has printed the prompt and left the
// cursor at row 6, column 56); anything else is refused and asked for again.
std::string askExtension(ProgramState& state);

// What stands where the period of a typed file name belongs (the fourth character
// from the end): anything, taken as the period, or only the period itself.
enum class PeriodRule { anyCharacter, required };

// The typed file name screen: a name of an existing file in 8.3 form, the name part
// and the three-character extension of letters and digits, with its period where it
// belongs as `period` says; or empty when the user pressed Enter alone.
std::string askTextFileName(ProgramState& state, PeriodRule period);

}  // namespace nimbra
