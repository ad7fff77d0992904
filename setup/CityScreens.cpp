#include "CityScreens.h"

#include <array>
#include <optional>
#include <span>

#include "KeysMouseTimer.h"
#include "NumberFormat.h"
#include "StringFilters.h"
#include "TextWindows.h"

namespace nimbra {

namespace {

constexpr int kMessageRow = 22;
constexpr int kMessageClearColumn = 3;
constexpr int kNotLetters = 62;  // every class but letters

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
constexpr std::array kLatitudeChecks = {
    EntryCheck{hasLength<kLatitudeWidth>, "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
    EntryCheck{atLeast<1000>, "MUST BE GREATER THAN 1000", 20},
    EntryCheck{atMost<9999>, "MUST BE LESS THAN 9999", 20},
};
constexpr std::array kLongitudeChecks = {
    EntryCheck{hasLength<kLongitudeWidth>, "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3},
    EntryCheck{atLeast<1000>, "MUST BE GREATER THAN 1000", 3},
    EntryCheck{atMost<40000>, "MUST BE LESS THAN 40000", 20},
};

const EntryRule kThreeLetterRule{kThreeLetterChecks, kBrightWhite};
const EntryRule kLatitudeRule{kLatitudeChecks, std::nullopt};
const EntryRule kLongitudeRule{kLongitudeChecks, std::nullopt};

const EntryCheck* firstFailedCheck(const EntryRule& rule, std::string_view answer) {
    for (const EntryCheck& check : rule.checks)
        if (!check.passes(answer)) return &check;
    return nullptr;
}

void showRefusal(Machine& machine, const EntryRule& rule, const EntryCheck& check) {
    int foreground = machine.foreground();
    if (rule.messageForeground) machine.setColours(*rule.messageForeground);
    machine.locate(kMessageRow, check.column);
    machine.print(check.message, LineEnd::stay);
    waitSeconds(machine, kMsgWait);
    machine.setColours(foreground);
    machine.locate(kMessageRow, kMessageClearColumn);
    clearToEndOfLine(machine);
}

void askEntry(SetupState& state, std::string& field, const EntryRule& rule) {
    Machine& machine = state.machine();
    int row = machine.cursorRow();
    int column = machine.cursorColumn();
    for (;;) {
        std::string answer = machine.inputLine();
        if (answer.empty() && state.parameterFileFound) return;
        const EntryCheck* failed = firstFailedCheck(rule, answer);
        if (failed == nullptr) {
            field = answer;
            return;
        }
        showRefusal(machine, rule, *failed);
        machine.locate(row, column);
        clearToEndOfLine(machine);
    }
}

// Where the confirmation stands for each city: the start of row 21 for cities 1 and 6,
// row 23, column 3 for the others.
struct Place {
    int row, column;
};
constexpr std::array<Place, kCityCount + 1> kConfirmationPlaces = {
    Place{0, 0}, Place{21, 1}, Place{23, 3}, Place{23, 3}, Place{23, 3}, Place{23, 3}, Place{21, 1}, Place{23, 3},
};

std::string cityName(int city) { return city == 1 ? "your city" : "city #" + std::to_string(city); }

}  // namespace

std::string defaultPart(const SetupState& state, std::string_view value) {
    if (!state.parameterFileFound) return "";
    return ", or <ENTER> for " + std::string(value);
}

void printPrompt(SetupState& state, int row, int column, std::string_view prompt, std::string_view value) {
    Machine& machine = state.machine();
    machine.locate(row, column);
    machine.print(std::string(prompt) + defaultPart(state, value) + " :", LineEnd::stay);
}

bool askConfirmation(SetupState& state, int row, int column) {
    Machine& machine = state.machine();
    machine.setColours(kBrightWhite, kBlue);
    machine.locate(row, column);
    machine.print("             IS THE ABOVE DATA CORRECT, <(Y),N>...............", LineEnd::stay);
    std::string answer = machine.inputLine();
    machine.setColours(kYellow, kBlue);
    return answer != "N" && answer != "n";
}

void askThreeLetters(SetupState& state, std::string& field) { askEntry(state, field, kThreeLetterRule); }

void askLatitude(SetupState& state, std::string& field) { askEntry(state, field, kLatitudeRule); }

void askLongitude(SetupState& state, std::string& field) { askEntry(state, field, kLongitudeRule); }

void askCity(SetupState& state, int city) {
    Machine& machine = state.machine();
    CityText& fields = cityText(state.text, city);
    std::string name = cityName(city);
    for (;;) {
        machine.setColours(kYellow, kBlue);
        machine.clearScreen();
        printPrompt(state, 6, 8, "Enter the 3 letter identifier for " + name, fields.id);
        askThreeLetters(state, fields.id);

        machine.locate(9, 8);
        machine.print("Lat. Coords. MUST Be Entered As (xxxx), Where Lat 38.08 = (3808)", LineEnd::stay);
        printPrompt(state, 11, 1, "       Enter the latitude of " + name, fields.latitude);
        askLatitude(state, fields.latitude);

        machine.locate(14, 8);
        machine.print("Lon. Coords. MUST Be Entered As (yyyyy), Where Lon 84.38 = (08438)", LineEnd::stay);
        printPrompt(state, 16, 1, "       Enter the longitude of " + name, fields.longitude);
        askLongitude(state, fields.longitude);

        const Place& place = kConfirmationPlaces[static_cast<std::size_t>(city)];
        if (askConfirmation(state, place.row, place.column)) return;
    }
}

}  // namespace nimbra
