#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "setup/ParameterText.h"

namespace nimbra {

// One check of an entry routine, and the message shown at (row 22, column) when it fails.
struct EntryCheck {
    bool (*passes)(std::string_view answer);
    std::string_view message;
    int column;
};

// The checks of a routine in the order they are made, and the colour of its messages
// (none: the screen's own colour).
struct EntryRule {
    std::span<const EntryCheck> checks;
    std::optional<int> messageForeground;
};

extern const EntryRule kThreeLetterRule;  // exactly 3 letters
extern const EntryRule kLatitudeRule;     // 4 decimal digits, value 1000-9999
extern const EntryRule kLongitudeRule;    // 5 decimal digits, value 1000-40000

// True when every character is a decimal digit (an empty text included).
bool onlyDigits(std::string_view text);

// The first check of `rule` that `answer` fails; none when it passes them all.
const EntryCheck* firstFailedCheck(const EntryRule& rule, std::string_view answer);

// Empties every field read from a parameter file that the dialogue would not have
// written: identifiers, coordinates and extensions that fail their entry checks,
// colours that are not two digits within their item's range, a delay that is not three
// digits, a method other than "E" or "B" and a beep mode other than "Q" or "S". Such a
// field is then asked as on a first run instead of being offered back.
void clearInvalidFields(ParameterText& text);

}  // namespace nimbra
