#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/ProgramState.h"
#include "machine/Machine.h"
#include "machine/StandardColours.h"
#include "toolkit/PlacedText.h"

namespace nimbra {

// The head of every calculator screen: its title in its own colour, the date at row 4
// and the time at row 5 in colour 5.
struct CalculatorTitle {
    std::string_view text;
    int column;
    int colour;
    int dateColumn;
    int timeColumn;
};

// A line followed by a pause, given as the count of the old empty counting loop.
struct TimedLine {
    PlacedText line;
    int pauseCount;
};

// A test that a typed number must pass, and what to show when it does not (may be null).
struct NumberRule {
    bool (*accepted)(float value) = nullptr;
    void (*refused)(Machine& machine) = nullptr;
};

inline constexpr int kQuestionColour = kCyan;  // on 0, border 0: the colours of the questions
inline constexpr int kPlainColour = kWhite;     // on 0, border 0: what a calculator leaves behind

// Clears the screen in the colours in effect, prints the title, date and time, and
// sets the question colours.
void startCalculatorScreen(Machine& machine, const CalculatorTitle& title);

void setQuestionColours(Machine& machine);
void setPlainColours(Machine& machine);

void showTimedLines(Machine& machine, std::span<const TimedLine> lines);
// The pause of an empty loop counting to `count`: a tenth of a millisecond a count.
void pauseCounting(Machine& machine, int count);

// The prompt at (row, column), then one number read at its end. An answer the rule
// refuses is shown to be refused, blanked, and read again at the same place; text that
// is no number gives way to "NOT A NUMBER" there for two seconds, with a beep, first.
float askNumber(Machine& machine, int row, int column, std::string_view prompt, NumberRule rule = {});
// The prompt at (row, column), then one line read at its end, blanks at both ends dropped.
std::string askText(Machine& machine, int row, int column, std::string_view prompt);

// A result: the label in its colour at its place, the number in the console's format,
// then `unit`, and the end of the line.
void showResult(Machine& machine, const PlacedText& label, float value, std::string_view unit);

// The clock off, as the calculators leave it while they hold the whole screen.
void switchCalculatorClockOff(ProgramState& state);

}  // namespace nimbra
