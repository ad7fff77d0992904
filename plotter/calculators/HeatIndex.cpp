#include "plotter/calculators/HeatIndex.h"

#include <array>
#include <cmath>

#include "plotter/calculators/CalculatorScreen.h"
#include "plotter/calculators/ExplanationTables.h"

namespace nimbra {

namespace {

constexpr CalculatorTitle kHeatIndexTitle{"HEAT INDEX CALCULATION", 27, 11, 34, 35};
constexpr std::string_view kTemperaturePrompt = "ENTER THE CURRENT TEMPERATURE IN DEGREES FAHRENHEIT ";
constexpr std::string_view kHumidityPrompt = "ENTER THE RELATIVE HUMIDITY  (`50'= 50% )           ";

constexpr std::array kNoteLines = {
    TimedLine{{11, 18, "PLEASE WAIT - HEAT INDEX BEING COMPUTED", 9}, 1600},
    TimedLine{{13, 23, "Heat Index Is Also Refered To", 4}, 800},
    TimedLine{{14, 17, "As The Apparent Temperature.  See The H/I", 4}, 800},
    TimedLine{{15, 18, "Explanation & Danger Table For Details.", 4}, 1600},
};
constexpr PlacedText kResultLabel{19, 19, "APPARENT TEMPERATURE = ", 11};
constexpr std::string_view kUnit = " F";  // a blank, then the unit letter, always F
constexpr PlacedText kSultry{20, 19, "SEVERE SULTRINESS...", 11};

// The passes that look for the skin vapour resistance of a person without a heat balance.
constexpr int kMostSultryPasses = 10;

}  // namespace

ApparentTemperature computeApparentTemperature(float temperature, float relativeHumidity) {
    const float core = 37.0f;          // core temperature, degrees C
    const float coreVapour = 5.65f;    // core vapour pressure, kPa
    const float q = 180.0f;            // metabolic heat
    const float skinFilm = 17.4f;      // heat transfer of the air film on the skin
    const float clothedShare = 0.84f;  // share of the body covered by clothing
    const float clothVapour = 0.124f;  // vapour resistance of the clothing per heat resistance
    const float clothFilm = 11.6f;     // heat transfer of the air film on the clothing
    float rs = 0.0387f;                // skin resistance; changed only without a heat balance
    float zs = 0.0f;                   // skin vapour resistance, always a whole number

    float ta = (5.0f * temperature - 160.0f) / 9.0f;
    float es = 6.11f * std::pow(10.0f, 7.567f * ta / (239.7f + ta));
    float e = 0.01f * relativeHumidity * es;
    float pa = 0.1f * e;

    float ra = 1.0f / (skinFilm + 0.036f * ta + 4.18f);
    float qv = (0.143f - 0.00112f * ta - 0.0168f * pa) * q;
    float za = 0.060606f / skinFilm;
    float rf = 1.0f / (clothFilm + 0.049f * ta + 3.35f);
    float zf = 0.060606f / clothFilm;

    float ts = ((core - ta) + (coreVapour - pa) / (zs + za) * ra) / (rs + ra);
    float qc = ((q - qv) - (1.0f - clothedShare) * ts) / clothedShare;

    float b = (rs + rf) + ((zs + zf) / clothVapour - ((core - ta) + (coreVapour - pa) / clothVapour) / qc);
    float c = ((rs + rf) * (zs + zf) - ((core - ta) * (zs + zf) + (coreVapour - pa) * rf) / qc) / clothVapour;
    float d = b * b - 4.0f * c;

    float s = -1.0f;
    float r = 0.0f;
    if (d >= 0) {
        r = (-b + std::sqrt(d)) * 0.5f;
        s = 60.0f * r;
    }

    float h = 0.0f;
    bool sultry = s < 0;
    if (!sultry) {
        float coefficientA = (1.0f - clothedShare) / (rs + ra);
        float coefficientB = clothedShare / (rs + r + rf);
        float u = 4.05f / (zs + za) * ra;
        float w = (r + rf) / (zs + clothVapour * r + zf) * 4.05f;
        h = (-159.0984f + (core + u) * coefficientA + (core + w) * coefficientB) /
            (0.2016f + coefficientA + coefficientB);
    } else {
        float rf2 = 1.0f / (12.3f + 0.028f * ta + 4.1f);
        float za2 = 0.060606f / 12.3f;
        float qn = q - qv;
        for (int pass = 0; pass < kMostSultryPasses; ++pass) {
            zs = std::nearbyint(((coreVapour - pa) / ((rs + rf2) * qn - (core - ta))) * rf2 - za2);
            if (zs < 0) zs = 0.0f;
            float r2 = zs == 0 ? 0.0f : std::pow(zs / 600000.0f, 0.2f);
            if (std::fabs(rs - r2) <= 0.0001f) break;
            rs = (rs + r2) * 0.5f;
        }
        float u2 = 4.05f / (za2 + zs) * rf2;
        float v = rs + rf2;
        h = (-159.0984f + (core + u2) / v) / (1.0f / v + 0.2016f);
    }
    return {1.8f * h + 32.0f, sultry};
}

void runHeatIndex(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    startCalculatorScreen(machine, kHeatIndexTitle);
    float t = askNumber(machine, 7, 11, kTemperaturePrompt);
    float rh = askNumber(machine, 8, 11, kHumidityPrompt);
    showTimedLines(machine, kNoteLines);
    ApparentTemperature at = computeApparentTemperature(t, rh);
    showResult(machine, kResultLabel, at.fahrenheit, kUnit);
    if (at.sultry) printPlaced(machine, kSultry);
    offerExplanation(plotter, kHeatIndexExplanation, at.fahrenheit);
}

}  // namespace nimbra
