/*
 * Decides whether a text is a well-formed answer for a field of the parameter file. A rule is an
 * ordered table of checks, each a plain function with its message, and firstFailedCheck walks it
 * until one refuses. clearInvalidFields puts a record just read through these rules, with direct
 * tests for the fields that have none, and empties what fails, which later keeps offersDefault
 * from offering it.
 */
#include "setup/FieldChecks.h"

#include <array>

#include "machine/NumberFormat.h"
#include "setup/ColourScreens.h"
#include "setup/SetupState.h"
#include "toolkit/StringFilters.h"

namespace nimbra {

namespace {
constexpr int kNotDigits = 61;  // every class but digits
}  // namespace

bool onlyDigits(std::string_view text) { return findCharClass(text, kNotDigits) == 0; }

namespace {

constexpr int kNotLetters = 62;  // every class but letters

template <std::size_t length>
bool hasLength(std::string_view answer) {
    return answer.size() == length;
}
template <int lowest>
bool atLeast(std::string_view answer) {
    return valueOf(answer) >= lowest;
}
template <int highest>
bool atMost(std::string_view answer) {
    return valueOf(answer) <= highest;
}
bool threeLetters(std::string_view answer) { return answer.size() == 3 && findCharClass(answer, kNotLetters) == 0; }
constexpr std::array kThreeLetterChecks = {
    EntryCheck{threeLetters, "MUST BE 3 LETTERS!", 3},
};
// The order decides which message appears: "123" is refused for its length and never reaches the
// value checks, while "0999" has the right length and is refused by atLeast<1000>. The bounds
// themselves, 1000 and 9999, are accepted.
constexpr std::array kLatitudeChecks = {
    EntryCheck{hasLength<kLatitudeWidth>, "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
    EntryCheck{atLeast<1000>, "MUST BE GREATER THAN 1000", 20},
    EntryCheck{atMost<9999>, "MUST BE LESS THAN 9999", 20},
    // The plotter reads a coordinate digit by digit, so a sign, point or exponent that
    // the value checks let through would move the city.
    EntryCheck{onlyDigits, "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
};
constexpr std::array kLongitudeChecks = {
    EntryCheck{hasLength<kLongitudeWidth>, "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3},
    EntryCheck{atLeast<1000>, "MUST BE GREATER THAN 1000", 3},
    EntryCheck{atMost<40000>, "MUST BE LESS THAN 40000", 20},
    EntryCheck{onlyDigits, "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3},
};

bool passes(const EntryRule& rule, std::string_view field) { return firstFailedCheck(rule, field) == nullptr; }

void clearUnless(std::string& field, bool valid) {
    if (!valid) field.clear();
}

// The item indexes kColourItems directly, so the caller must pass a valid one. The width and digit
// tests come first so that valueOf sees nothing but two digits; no lower bound is needed, because
// digits without a sign cannot be negative.
bool validColour(std::string_view field, int item) {
    return field.size() == kColourWidth && onlyDigits(field) &&
           valueOf(field) <= kColourItems[static_cast<std::size_t>(item)].highest;
}

}  // namespace

const EntryRule kThreeLetterRule{kThreeLetterChecks, kBrightWhite};
const EntryRule kLatitudeRule{kLatitudeChecks, std::nullopt};
const EntryRule kLongitudeRule{kLongitudeChecks, std::nullopt};

// The pointer leads into the table behind the rule, which the rule views without owning, so it is
// good only as long as that table lives.
const EntryCheck* firstFailedCheck(const EntryRule& rule, std::string_view answer) {
    for (const EntryCheck& check : rule.checks)
        if (!check.passes(answer)) return &check;
    return nullptr;
}

void clearInvalidFields(ParameterText& text) {
    for (int city = 1; city <= kCityCount; ++city) {
        CityText& fields = cityText(text, city);
        clearUnless(fields.id, passes(kThreeLetterRule, fields.id));
        clearUnless(fields.latitude, passes(kLatitudeRule, fields.latitude));
        clearUnless(fields.longitude, passes(kLongitudeRule, fields.longitude));
    }
    for (int item = 1; item <= kColourCount; ++item) {
        std::string& colour = text.colours[static_cast<std::size_t>(item)];
        clearUnless(colour, validColour(colour, item));
    }
    clearUnless(text.replayDelayTicks, text.replayDelayTicks.size() == kDelayWidth && onlyDigits(text.replayDelayTicks));
    for (std::string& extension : text.textExtensions) clearUnless(extension, passes(kThreeLetterRule, extension));
    clearUnless(text.textViewMethod, text.textViewMethod == "E" || text.textViewMethod == "B");
    clearUnless(text.beepMode, text.beepMode == "Q" || text.beepMode == "S");
}

}  // namespace nimbra
