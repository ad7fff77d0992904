/*
 * Offers a full screen of explanation after a calculator has shown its result, and prints that
 * result again inside the text. The wording lives in constant tables, so one routine serves both
 * indexes. A refusal travels back to the calculator menu through a flag in the shared Plotter; an
 * accepted offer replaces the result screen and leaves its own colours for the menu's prompt.
 */
#include "plotter/calculators/ExplanationTables.h"

#include <array>

#include "plotter/calculators/CalculatorScreen.h"

namespace nimbra {

namespace {

constexpr int kQuestionRow = 23;
constexpr int kQuestionColumn = 16;
constexpr int kTableForeground = 14;
constexpr int kTableBackground = 1;
constexpr int kLeftForeground = 15;

// The entry at index 1 is completed at run time with the value, so adding or removing a line above
// it means changing valueLine in the table below.
constexpr std::array<std::string_view, 19> kHeatIndexLines = {
    "  ",
    "       Your Present Calculated Heat Index Value Is",
    "  ",
    "       When the  Heat Index reaches 130 degrees or higher, Heat",
    "       Strokes or  Sunstrokes are  HIGHLY likely with continued",
    "       exposure!   When the  Heat Index  ranges from 105 to 130",
    "       degrees,  sunstroke, heat exhaustion and heat cramps are",
    "       likely with  prolonged exposure and/or physical activity.",
    "       Heat Index  ranges between 90 and 105 degrees indicate a",
    "       possibility  of  heat  cramps and  heat  exhaustion with",
    "       prolonged  exposure and/or physical activity.",
    "  ",
    "       Program calculations assume an adult, wearing long pants",
    "       and a  short sleeved shirt,  walking in shade at 3.1 MPH",
    "       with standard sea level air pressure,  a wind  speed  of",
    "       5.6 MPH, and a vapor pressure of 1.6kPa.  In effect, the",
    "       calculations  approximate the temperature  that  current",
    "       conditions feel like to the average person.",
    "  ",
};

constexpr std::array<std::string_view, 19> kTemperatureHumidityLines = {
    "  ",
    "    Your Temperature-Humidity Index reading was ",
    "  ",
    "    Readings in excess of  70  represent the point  where a few people",
    "    begin  to  feel  uncomfortable.   Over 75, about 1/2 of all people",
    "    will feel uncomfortable. Nearly all people will feel uncomfortable",
    "    with  readings  over  79  with rapidly  decreasing work efficiency",
    "    begining  with  levels  in excess of  84;  and EXTREME DANGER with",
    "    possibility of heat  exhaustion  and heat stroke begin with levels",
    "    of 92 and higher.",
    "  ",
    "    The THI number, used to express the  combined temperature-humidity",
    "    effect provides a fairly good index of equivalent heat stress.  In",
    "    engineering, this combined index is refered to as `effective temp-",
    "    erature'. The weather bureau has also been known to refer to it as",
    "    the Discomfort Index.  It is NOT the same as the `Heat Index' even",
    "    though they both help to compute `Appearant' Temperatures.",
    "  ",
    "  ",
};

// Only the bare letter declines: an empty answer or "no" shows the table. askText has already
// dropped blanks at both ends, so " n " declines as well.
bool declines(std::string_view answer) { return answer == "N" || answer == "n"; }

}  // namespace

// The table only views its lines, so they must be an array that lasts as long as the program, as
// the constants above do. valueLine counts from 0: the 1 here puts the value on screen row 2.
const ExplanationTable kHeatIndexExplanation{"View H/I  Explanation & Danger Table? (Y/N)", kHeatIndexLines, 1, " F."};
const ExplanationTable kTemperatureHumidityExplanation{"View THI Explanation & Comfort Table? (Y/N)",
                                                       kTemperatureHumidityLines, 1, "."};

void offerExplanation(Plotter& plotter, const ExplanationTable& table, float value) {
    Machine& machine = plotter.common.machine;
    setPlainColours(machine);
    if (declines(askText(machine, kQuestionRow, kQuestionColumn, table.question))) {
        // The user has just answered a question with the result still in view, so a second wait
        // would add nothing; the menu comes back at once.
        plotter.skipContinuePrompt = true;
        return;
    }
    // Set before clearScreen, which fills the screen in the colours in effect; the other way
    // round, the blue would lie only behind the printed text.
    machine.setColours(kTableForeground, kTableBackground, kTableBackground);
    // The menu switches the clock off only after the calculator returns, which is too late for a
    // table that is printed here.
    switchCalculatorClockOff(plotter.common);
    machine.clearScreen();
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        // The cursor stays on the row so that the value and its ending can follow the text;
        // newLine below then ends every row alike, with or without a value.
        machine.print(table.lines[i], LineEnd::stay);
        if (i == table.valueLine) {
            machine.printNumber(value, LineEnd::stay);
            machine.print(table.valueEnd, LineEnd::stay);
        }
        machine.newLine();
    }
    machine.setColours(kLeftForeground, kTableBackground, kTableBackground);
}

}  // namespace nimbra
