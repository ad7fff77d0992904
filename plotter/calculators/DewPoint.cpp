/*
 * Reads a temperature and a humidity, works out the dew point in Celsius and shows it in
 * Fahrenheit. The result is ready before the formula lines appear; their pauses, 480 ms in all,
 * only pace the display.
 */
#include "plotter/calculators/DewPoint.h"

#include <array>
#include <cmath>

#include "plotter/calculators/CalculatorScreen.h"

namespace nimbra {

namespace {

constexpr CalculatorTitle kDewPointTitle{"DEW POINT CALCULATION", 28, 10, 34, 35};
constexpr std::string_view kTemperaturePrompt = "ENTER TEMPERATURE IN FAHRENHEIT                    ";
constexpr std::string_view kHumidityPrompt = "ENTER THE RELATIVE HUMIDITY (`50' = 50%)           ";

constexpr std::array kFormulaLines = {
    TimedLine{{11, 19, "PLEASE WAIT - DEW POINT BEING COMPUTED", 3}, 1600},
    TimedLine{{13, 23, "TF=(T-32)*5/9:X=1-(.01*DPRH)", 4}, 800},
    TimedLine{{14, 9, "TD=T-(14.55+.114*T)*X-((2.5+.007*T)*X)^3-(15.9+.117*T)*X^14", 4}, 800},
    TimedLine{{15, 30, "TD=(TD*9/5)+32", 4}, 1600},
};
constexpr PlacedText kResultLabel{19, 21, "DEW POINT CALCULATION = ", 13};

}  // namespace

void runDewPoint(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    startCalculatorScreen(machine, kDewPointTitle);
    float t = askNumber(machine, 7, 12, kTemperaturePrompt);
    float rh = askNumber(machine, 8, 12, kHumidityPrompt);

    t = (5.0f * t - 160.0f) / 9.0f;  // degrees C
    // The shortfall from saturation: at 100% it is about 0, so the corrections below all but
    // vanish and the dew point meets the temperature.
    float x = 1.0f - 0.01f * rh;
    // For 68 F and 50%, t = 20 and x = 0.5, giving 20 - 8.415 - 2.300 - 0.001 = 9.284 C, or about
    // 48.71 F.
    float td = t - (14.55f + 0.114f * t) * x - std::pow((2.5f + 0.007f * t) * x, 3.0f) -
               (15.9f + 0.117f * t) * std::pow(x, 14.0f);
    td = td * 9.0f / 5.0f + 32.0f;

    showTimedLines(machine, kFormulaLines);
    showResult(machine, kResultLabel, td, "");
    setPlainColours(machine);
}

}  // namespace nimbra
