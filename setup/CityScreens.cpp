/*
 * Runs the question screen for one city and supplies the prompt, entry and confirmation routines
 * it is built from. A prompt leaves the cursor just behind its text, and the entry routine takes
 * that position as the place to read and to read again. Answers go straight into the city's fields
 * as they pass their checks, before the confirmation, so a rejected screen starts over with the
 * values just typed.
 */
#include "setup/CityScreens.h"

#include <array>

#include "setup/FieldChecks.h"

#include "toolkit/DirectWrite.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

constexpr int kMessageRow = 22;
constexpr int kMessageClearColumn = 3;
void showRefusal(Machine& machine, const EntryRule& rule, const EntryCheck& check) {
    // A rule may bring its own message colour, so the current foreground is kept and put back
    // before the next answer is typed.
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
    // Taken before reading, because typing moves the cursor. Returning here after a refusal erases
    // the answer but leaves the prompt to its left standing.
    int row = machine.cursorRow();
    int column = machine.cursorColumn();
    for (;;) {
        std::string answer = machine.inputLine();
        // Uses the same test as defaultPart, so Enter keeps the field exactly when the prompt
        // offered it. This holds only if the caller printed the prompt with this same field.
        if (answer.empty() && offersDefault(state, field)) return;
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
// Indexed directly by city number; entry 0 is a filler. The lookup has no range check, so the city
// must be from 1 to 7.
constexpr std::array<Place, kCityCount + 1> kConfirmationPlaces = {
    Place{0, 0}, Place{21, 1}, Place{23, 3}, Place{23, 3}, Place{23, 3}, Place{23, 3}, Place{21, 1}, Place{23, 3},
};

std::string cityName(int city) { return city == 1 ? "your city" : "city #" + std::to_string(city); }

}  // namespace

std::string defaultPart(const SetupState& state, std::string_view value) {
    if (!offersDefault(state, value)) return "";
    return ", or <ENTER> for " + std::string(value);
}

// With 3808 stored and offered, "Enter the latitude of your city" is followed by ", or <ENTER> for
// 3808 :". The line is not ended, so the answer is typed right after the colon.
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
    // An empty line counts as yes, matching the bracketed Y in the question.
    return answer != "N" && answer != "n";
}

void askThreeLetters(SetupState& state, std::string& field) { askEntry(state, field, kThreeLetterRule); }

void askLatitude(SetupState& state, std::string& field) { askEntry(state, field, kLatitudeRule); }

void askLongitude(SetupState& state, std::string& field) { askEntry(state, field, kLongitudeRule); }

void askCity(SetupState& state, int city) {
    Machine& machine = state.machine();
    // A reference into the shared text, so the entry routines change the state itself and nothing
    // has to be copied back.
    CityText& fields = cityText(state.text, city);
    std::string name = cityName(city);
    for (;;) {
        machine.setColours(kYellow, kBlue);
        // Clearing on each pass removes the old answers and the confirmation line before the city
        // is asked again.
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
