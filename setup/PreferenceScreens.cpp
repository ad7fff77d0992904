/*
 * Asks for the replay delay, the text file extensions, the display method and the beep mode, and
 * stores each answer as text in the working copy of the parameter record. Each question loops
 * until it has an answer it can store, redrawing its screen on every pass, so a refused entry
 * leaves nothing behind. The two single-key questions share askKey and differ only in their
 * KeyQuestion; the delay and the extensions are typed as text. A value read from the old file can
 * be kept with Enter, as offersDefault decides for the prompts and for the single keys.
 */
#include "setup/PreferenceScreens.h"

#include <array>
#include <span>
#include <string>

#include "common/ProgramServices.h"
#include "setup/CityScreens.h"
#include "setup/FieldChecks.h"
#include "toolkit/KeysMouseTimer.h"
#include "toolkit/PlacedText.h"
#include "toolkit/StringFilters.h"

namespace nimbra {

namespace {

constexpr int kExplanationColumn = 10;

constexpr std::array kExtensionExplanation = {
    PlacedText{6, kExplanationColumn, "You will now select the filename extensions you wish to be"},
    PlacedText{7, kExplanationColumn, "used as search targets for the text file display feature. These"},
    PlacedText{8, kExplanationColumn, "will be used to search for all text files within your ZEPHO"},
    PlacedText{9, kExplanationColumn, "subdirectory in the form '*.EXT', where EXT will be the three"},
    PlacedText{10, kExplanationColumn, "entries you will now make:"},
};
// The second prompt is one letter longer and starts one column earlier, so all three end in column
// 50.
constexpr std::array kExtensionPrompts = {
    PlacedText{6, 7, "Enter the first target extention (3 letters)"},
    PlacedText{6, 6, "Enter the second target extention (3 letters)"},
    PlacedText{6, 7, "Enter the third target extention (3 letters)"},
};
constexpr std::array kMethodExplanation = {
    PlacedText{6, kExplanationColumn, "You will now select the method you wish to use to display"},
    PlacedText{7, kExplanationColumn, "text files. You choices are the internal BASIC display"},
    PlacedText{8, kExplanationColumn, "routine, or an external executable program. Please refer to"},
    PlacedText{9, kExplanationColumn, "the program documentation for recomendations on this choice"},
};
constexpr PlacedText kDelayRefusal{17, 15, "MUST BE A WHOLE NUMBER FROM 0 TO 999!"};
constexpr std::array kBeepLines = {
    PlacedText{6, 16, "Do you wish to have the program issue beeps at the"},
    PlacedText{7, 16, "end of major functions or not:"},
};

// A question answered by one key: the fixed lines of its screen, the prompt and the keys
// that answer it (in upper case).
struct KeyQuestion {
    std::span<const PlacedText> lines;
    PlacedText prompt;
    std::string_view answers;
};
// The answer letters must match those clearInvalidFields accepts, or a stored choice would be
// emptied at the next start. This question has no fixed lines, since its explanation is a screen
// of its own.
const KeyQuestion kMethodQuestion{{}, {12, 12, "Enter either <E>xternal or <B>asic"}, "EB"};
const KeyQuestion kBeepQuestion{kBeepLines, {12, 16, "Enter either <Q>uiet or <S>ound"}, "QS"};

void clearInYellowOnBlue(Machine& machine) {
    machine.setColours(kYellow, kBlue);
    machine.clearScreen();
}

// An explanation screen, then "Press a key or click to continue" and the wait.
void showExplanation(SetupState& state, std::span<const PlacedText> lines) {
    Machine& machine = state.machine();
    clearInYellowOnBlue(machine);
    printPlaced(machine, lines);
    machine.setColours(kBrightWhite, kBlue);
    machine.locate(22, 25);
    machine.print("Press a key or click to continue", LineEnd::stay);
    waitKeyOrClick(state.program);
}

// One key, not echoed, as the old one-key read gives it.
std::string waitOneKey(Machine& machine) {
    // The key starts empty, so inkey is called at least once; an empty result means that no key is
    // there yet, and the loop asks again.
    std::string key;
    while (key.empty()) key = machine.inkey();
    return key;
}

// Enter keeps the value offered (there is none on a first run); a key among the answers,
// in either case, becomes the field; any other key draws the question again.
void askKey(SetupState& state, std::string& field, const KeyQuestion& question) {
    Machine& machine = state.machine();
    for (;;) {
        clearInYellowOnBlue(machine);
        printPlaced(machine, question.lines);
        printPrompt(state, question.prompt.row, question.prompt.column, question.prompt.text, field);
        std::string key = waitOneKey(machine);
        if (key == "\r") {
            // Without a value to offer, Enter would leave the field empty, so the question is
            // drawn again.
            if (offersDefault(state, field)) return;
            continue;
        }
        upperCaseInPlace(key);
        // The size test comes first because only key[0] is looked up: a key that reads as several
        // characters must not pass by its first one. For the method question "b" becomes "B", is
        // found in "EB" and is stored in upper case.
        if (key.size() == 1 && question.answers.find(key[0]) != std::string_view::npos) {
            field = key;
            return;
        }
    }
}

void drawDelayScreen(SetupState& state) {
    Machine& machine = state.machine();
    machine.setColours(kBrightWhite, kBlue);
    machine.clearScreen();
    machine.locate(11, 15);
    machine.print("Enter the interframe delay during 'FRAME REPLAY' mode.", LineEnd::stay);
    machine.locate(13, 15);
    machine.print("Value should have the range of 0 to 999,", LineEnd::stay);
    machine.locate(14, 15);
    machine.print("and is in increments of 1/18'ths of a second:", LineEnd::stay);
    // The hint starts in column 68, clear of the answer: the prompt on row 14 ends in column 59,
    // and typing begins in column 61, where three digits reach column 63.
    if (offersDefault(state, state.text.replayDelayTicks)) {
        machine.setColours(kYellow);
        machine.locate(13, 68);
        machine.print("<ENTER>", LineEnd::stay);
        machine.locate(14, 68);
        machine.print("for " + state.text.replayDelayTicks, LineEnd::stay);
    }
}

// A refused delay is said to be refused, so that the screen coming back is not taken
// for the answer being lost.
void refuseDelay(Machine& machine) {
    machine.setColours(kBrightWhite);
    machine.locate(kDelayRefusal.row, kDelayRefusal.column);
    machine.print(kDelayRefusal.text, LineEnd::stay);
    // The pause gives time to read the message, since the caller's next pass clears the screen.
    waitSeconds(machine, kMsgWait);
}

}  // namespace

void askReplayDelay(SetupState& state) {
    Machine& machine = state.machine();
    std::string& field = state.text.replayDelayTicks;
    for (;;) {
        drawDelayScreen(state);
        machine.setColours(kBrightWhite);
        machine.locate(14, 61);
        std::string answer = machine.inputLineKeepBlanks();
        // Blanks are kept in the answer, so " 5" is refused here and never stored. An empty answer
        // passes, because onlyDigits accepts it, and is dealt with below.
        if (answer.size() > kDelayWidth || !onlyDigits(answer)) {
            refuseDelay(machine);
            continue;
        }
        if (answer.empty()) answer = field;
        if (!onlyDigits(answer)) continue;
        // Three zeros in front and the last three characters kept give the fixed width: "7"
        // becomes "0007" and then "007", while "120" becomes "000120" and then "120". Enter with
        // no earlier value leaves just "000", which is stored as a delay of 0.
        std::string padded = "000" + answer;
        field = padded.substr(padded.size() - kDelayWidth);
        return;
    }
}

void askExtensions(SetupState& state) {
    Machine& machine = state.machine();
    // A refused confirmation starts over from the explanation and asks for all three again. The
    // fields are changed in place, so the new round begins with the extensions just entered.
    for (;;) {
        showExplanation(state, kExtensionExplanation);
        for (std::size_t i = 0; i < kExtensionPrompts.size(); ++i) {
            clearInYellowOnBlue(machine);
            const PlacedText& prompt = kExtensionPrompts[i];
            printPrompt(state, prompt.row, prompt.column, prompt.text, state.text.textExtensions[i]);
            askThreeLetters(state, state.text.textExtensions[i]);
        }
        clearInYellowOnBlue(machine);
        machine.locate(8, 15);
        machine.print("The following target extensions have been entered:", LineEnd::stay);
        for (std::size_t i = 0; i < state.text.textExtensions.size(); ++i) {
            machine.locate(10 + static_cast<int>(i), 35);
            // The period is added for display only; the stored field has room for three letters
            // and no more.
            machine.print("." + state.text.textExtensions[i], LineEnd::stay);
        }
        if (askConfirmation(state, 23, 3)) return;
    }
}

void askTextViewMethod(SetupState& state) {
    // The explanation stands outside askKey's loop, so a wrong key brings back the question but
    // not this screen.
    showExplanation(state, kMethodExplanation);
    askKey(state, state.text.textViewMethod, kMethodQuestion);
}

void askBeepMode(SetupState& state) { askKey(state, state.text.beepMode, kBeepQuestion); }

}  // namespace nimbra
