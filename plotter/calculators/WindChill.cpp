/*
 * Asks for a temperature and a wind speed, works out the heat loss in metric units and turns it
 * into an equivalent temperature in Fahrenheit. A negative speed is turned away during the asking,
 * so the square root later gets a valid operand. When the heat loss is too small for the formula,
 * the entered temperature is shown unchanged.
 */
#include "plotter/calculators/WindChill.h"

#include <array>
#include <cmath>

#include "plotter/calculators/CalculatorScreen.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

constexpr CalculatorTitle kWindChillTitle{"WIND CHILL CALCULATION", 27, 11, 34, 35};
constexpr std::string_view kTemperaturePrompt = "ENTER TEMPERATURE IN FAHRENHEIT                    ";
constexpr std::string_view kWindSpeedPrompt = "ENTER WIND SPEED IN MILES PER HOUR                 ";

// A negative speed has no square root: the message stands for two seconds and the speed
// is asked for again.
constexpr PlacedText kNegativeSpeed{9, 12, "WIND SPEED CANNOT BE NEGATIVE", 15};

constexpr std::array kFormulaLines = {
    TimedLine{{11, 19, "PLEASE WAIT - WIND CHILL BEING COMPUTED", 3}, 1600},
    TimedLine{{13, 17, "T1=T:V=(V*1069.35)/3600:TC=33-((T-32)*(5/9))", 4}, 800},
    TimedLine{{14, 20, "H=(10.45+(SQR(V)*10)-V)*TC:X=H-506.784", 4}, 800},
    TimedLine{{15, 21, "X1=50-(X/12.3):X1=INT(((X1*10)+5)/10)", 4}, 1600},
};
constexpr PlacedText kResultLabel{19, 15, "WIND CHILL TEMPERATURE = ", 13};

bool notNegative(float speed) { return speed >= 0; }

// Shows the message over what is beneath it, then puts those cells back.
void refuseNegativeSpeed(Machine& machine) {
    // Rows and columns count from 1 but cells from 0, so row 9, column 12 becomes 8 * kTextColumns
    // + 11. The cells must be read before the message is printed over them.
    int first = (kNegativeSpeed.row - 1) * kTextColumns + (kNegativeSpeed.column - 1);
    std::array<ScreenCell, kNegativeSpeed.text.size()> beneath{};
    for (std::size_t i = 0; i < beneath.size(); ++i) beneath[i] = machine.text.cell(0, first + static_cast<int>(i));
    printPlaced(machine, kNegativeSpeed);
    waitSeconds(machine, kMsgWait);
    for (std::size_t i = 0; i < beneath.size(); ++i) machine.text.setCell(0, first + static_cast<int>(i), beneath[i]);
    setQuestionColours(machine);
}

}  // namespace

void runWindChill(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    startCalculatorScreen(machine, kWindChillTitle);
    float t = askNumber(machine, 7, 12, kTemperaturePrompt);
    float v = askNumber(machine, 8, 12, kWindSpeedPrompt, {notNegative, refuseNegativeSpeed});

    float t1 = t;
    v = v * 1609.35f / 3600.0f;  // metres per second
    // The bracket is the temperature in Celsius, (t - 32) * 5/9 multiplied out, so tc is how far
    // the air lies below 33 degrees Celsius.
    float tc = 33.0f - (t * 0.5555556f - 17.777779f);
    float h = (10.0f * std::sqrt(v) - v + 10.45f) * tc;
    float x = h - 506.784f;
    // Stands as the answer when x is negative: at 20 degrees with no wind, h is about 414.5 and x
    // about -92, so 20 is shown and the formula lines are skipped.
    float wc = t1;
    if (x >= 0) {
        wc = 50.0f - x / 12.3f;
        // Amounts to floor(wc + 0.5), rounding to the nearest whole degree for negative values
        // too: 20 degrees at 20 miles per hour gives about -10.1, then -9.6, then -10.
        wc = std::floor((wc * 10.0f + 5.0f) / 10.0f);
        showTimedLines(machine, kFormulaLines);
    }
    showResult(machine, kResultLabel, wc, "DEGREES FAHRENHEIT");
    setPlainColours(machine);
}

}  // namespace nimbra
