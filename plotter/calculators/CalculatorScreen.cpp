#include "plotter/calculators/CalculatorScreen.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/ProgramServices.h"
#include "machine/StandardColours.h"
#include "toolkit/KeysMouseTimer.h"
#include "toolkit/OnScreenClock.h"

namespace nimbra {

namespace {

constexpr int kDateRow = 4;
constexpr int kTimeRow = 5;
constexpr int kDateColour = kMagenta;
constexpr int kClockOffAttribute = 31;
constexpr int kCountsPerMillisecond = 10;
constexpr std::string_view kNotANumber = "NOT A NUMBER";

// Blanks what was typed from (row, column) up to (endRow, endColumn), in the colours in
// effect, row by row as a long answer wrapped, and puts the cursor back at its start.
void blankAnswer(Machine& machine, int row, int column, int endRow, int endColumn) {
    int remaining = (endRow - row) * kTextColumns + endColumn - column;
    machine.locate(row, column);
    while (remaining > 0) {
        int blanks = std::min(remaining, kTextColumns - machine.cursorColumn() + 1);
        machine.print(std::string(static_cast<std::size_t>(blanks), ' '), LineEnd::stay);
        remaining -= blanks;
        if (remaining > 0) machine.locate(machine.cursorRow() + 1, 1);
    }
    machine.locate(row, column);
}

// Text that is no number is asked for again where it was typed, and said to be refused
// there for the time of a refusal, within the row, so that the prompt coming back
// empty is not taken for the answer being lost.
void refuseText(Machine& machine, int row, int column) {
    std::string_view shown = kNotANumber.substr(0, static_cast<std::size_t>(kTextColumns - column + 1));
    machine.print(shown, LineEnd::stay);
    machine.beep();
    waitSeconds(machine, kMsgWait);
    blankAnswer(machine, row, column, row, column + static_cast<int>(shown.size()));
}

}  // namespace

void startCalculatorScreen(Machine& machine, const CalculatorTitle& title) {
    machine.clearScreen();
    printPlaced(machine, {2, title.column, title.text, title.colour});
    machine.setColours(kDateColour);
    machine.locate(kDateRow, title.dateColumn);
    machine.print(machine.dateText());
    machine.locate(kTimeRow, title.timeColumn);
    machine.print(machine.timeText());
    setQuestionColours(machine);
}

void setQuestionColours(Machine& machine) { machine.setColours(kQuestionColour, 0, 0); }

void setPlainColours(Machine& machine) { machine.setColours(kPlainColour, 0, 0); }

void showTimedLines(Machine& machine, std::span<const TimedLine> lines) {
    for (const TimedLine& timed : lines) {
        printPlaced(machine, timed.line);
        pauseCounting(machine, timed.pauseCount);
    }
}

void pauseCounting(Machine& machine, int count) { machine.pause(count / kCountsPerMillisecond); }

float askNumber(Machine& machine, int row, int column, std::string_view prompt, NumberRule rule) {
    machine.locate(row, column);
    machine.print(prompt, LineEnd::stay);
    int answerRow = machine.cursorRow(), answerColumn = machine.cursorColumn();
    for (;;) {
        std::optional<float> value = machine.inputNumber();
        if (value && (rule.accepted == nullptr || rule.accepted(*value))) return *value;
        int endRow = machine.cursorRow(), endColumn = machine.cursorColumn();
        if (value && rule.refused != nullptr) rule.refused(machine);
        blankAnswer(machine, answerRow, answerColumn, endRow, endColumn);
        if (!value) refuseText(machine, answerRow, answerColumn);
    }
}

std::string askText(Machine& machine, int row, int column, std::string_view prompt) {
    machine.locate(row, column);
    machine.print(prompt, LineEnd::stay);
    return machine.inputLine();
}

void showResult(Machine& machine, const PlacedText& label, float value, std::string_view unit) {
    printPlaced(machine, label);
    machine.printNumber(value, LineEnd::stay);
    machine.print(unit);
}

void switchCalculatorClockOff(ProgramState& state) {
    setClock(state.machine, state.clock, kClockRow, kClockColumn, kClockOffAttribute, 0);
}

}  // namespace nimbra
