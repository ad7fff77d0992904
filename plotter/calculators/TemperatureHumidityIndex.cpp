/*
 * Asks for a temperature and a relative humidity, flashes a bar under a wait message, then shows
 * an index computed from the two. The humidity picks one coefficient from a short table, and that
 * coefficient weights the temperature in the formula. The same index goes to the result line and
 * to the offer of an explanation, so the two agree.
 */
#include "plotter/calculators/TemperatureHumidityIndex.h"

#include <algorithm>
#include <array>

#include "plotter/calculators/CalculatorScreen.h"
#include "plotter/calculators/ExplanationTables.h"

namespace nimbra {

namespace {

constexpr CalculatorTitle kIndexTitle{"TEMPERATURE HUMIDITY INDEX", 26, 12, 34, 35};
constexpr std::array kIntroduction = {
    PlacedText{7, 24, "THE TEMPERATURE HUMIDITY INDEX", kQuestionColour},
    PlacedText{8, 21, "DETERMINES THE EFFECTIVE TEMPERATURE", kQuestionColour},
};
constexpr std::string_view kTemperaturePrompt = "ENTER THE TEMPERATURE IN FAHRENHEIT                 ";
constexpr std::string_view kHumidityPrompt = "ENTER THE RELATIVE HUMIDITY                         ";
constexpr PlacedText kPleaseWait{15, 15, "PLEASE WAIT - EFFECTIVE TEMPERATURE BEING COMPUTED", kQuestionColour};

// The bar flashes once in each of these colours, each showing for a count of 400.
constexpr std::array kBarColours = {1, 3, 5, 7, 9, 11, 13, 15};
constexpr std::string_view kBar = "!!!!!!!!!!!!!!!!!!!";
constexpr int kBarRow = 18, kBarColumn = 30, kBarPauseCount = 400;
constexpr int kBarBlankColumn = 25;
constexpr std::size_t kBarBlanks = 35;

constexpr PlacedText kResultLabel{20, 10, "THE TEMPERATURE HUMIDITY INDEX =  ", 13};

// The humidity coefficient: the first band the relative humidity lies in.
enum class Bound { above, atLeast };
struct HumidityBand {
    Bound bound;
    float humidity;
    float coefficient;
};
// Ordered from humid to dry because the search stops at the first match: were a lower band first,
// 95 would stop there and miss 0.195. The edges differ by bound: 90 itself gets 0.18, while 79
// itself fails its "above" test and falls to 0.145.
constexpr std::array kHumidityBands = {
    HumidityBand{Bound::above, 94, 0.195f},  HumidityBand{Bound::atLeast, 90, 0.18f},
    HumidityBand{Bound::above, 79, 0.1667f}, HumidityBand{Bound::atLeast, 70, 0.145f},
    HumidityBand{Bound::above, 59, 0.1233f},
};
constexpr float kDryCoefficient = 0.085f;  // 59 per cent or less

float humidityCoefficient(float relativeHumidity) {
    auto band = std::find_if(kHumidityBands.begin(), kHumidityBands.end(), [&](const HumidityBand& candidate) {
        return candidate.bound == Bound::above ? relativeHumidity > candidate.humidity
                                               : relativeHumidity >= candidate.humidity;
    });
    return band == kHumidityBands.end() ? kDryCoefficient : band->coefficient;
}

void flashBar(Machine& machine) {
    for (int colour : kBarColours) {
        printPlaced(machine, {kBarRow, kBarColumn, kBar, colour});
        pauseCounting(machine, kBarPauseCount);
    }
    // The blanks are printed in the question colours, not the bar's last one. Starting at column
    // 25, 35 of them reach column 59 and so cover the bar, which begins at column 30.
    setQuestionColours(machine);
    machine.locate(kBarRow, kBarBlankColumn);
    machine.print(std::string(kBarBlanks, ' '));
}

}  // namespace

void runTemperatureHumidityIndex(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    startCalculatorScreen(machine, kIndexTitle);
    for (const PlacedText& line : kIntroduction) printPlaced(machine, line);
    float t = askNumber(machine, 11, 12, kTemperaturePrompt);
    float rh = askNumber(machine, 12, 12, kHumidityPrompt);
    printPlaced(machine, kPleaseWait);
    flashBar(machine);

    float k = humidityCoefficient(rh);
    // The two 15s cancel, leaving (0.8 + k) * t apart from rounding. At 80 degrees and 90 per
    // cent, k is 0.18 and 64 + 15 + (14.4 - 15) gives 78.4.
    float thi = 0.8f * t + 15.0f + (k * t - 15.0f);
    showResult(machine, kResultLabel, thi, "DEGREES FAHRENHEIT");
    offerExplanation(plotter, kTemperatureHumidityExplanation, thi);
}

}  // namespace nimbra
