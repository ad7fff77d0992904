#pragma once

#include <string>
#include <string_view>

#include "setup/SetupState.h"

namespace nimbra {

// The part of a prompt that offers the stored value: ", or <ENTER> for " and the value
// when it is offered as the default, otherwise nothing.
std::string defaultPart(const SetupState& state, std::string_view value);

// Prints the prompt at (row, column), the default part and " :"; the answer is then
// read behind it.
void printPrompt(SetupState& state, int row, int column, std::string_view prompt, std::string_view value);

// "IS THE ABOVE DATA CORRECT" at (row, column) in bright white on blue, and a typed
// answer; the colours go back to yellow on blue. False only for "N" or "n".
bool askConfirmation(SetupState& state, int row, int column);

// The entry routines: each reads a typed line at the cursor. An empty answer keeps the
// value offered as default (and is refused when none was offered, on a first run); an
// answer that passes the routine's checks becomes the field; a refused one shows its
// message on row 22 for kMsgWait seconds, is erased, and the routine reads again at the
// same place with the field as it was.
void askThreeLetters(SetupState& state, std::string& field);  // exactly 3 letters
void askLatitude(SetupState& state, std::string& field);      // 4 digits, value 1000-9999
void askLongitude(SetupState& state, std::string& field);     // 5 digits, value 1000-40000

// The screen for city n (1 the home city, 2 to 7 the neighbours): identifier, latitude
// and longitude, then the confirmation; "N" asks for the whole city again.
void askCity(SetupState& state, int city);

}  // namespace nimbra
