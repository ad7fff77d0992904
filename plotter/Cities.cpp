#include <array>

#include "common/ParameterRecord.h"
#include "plotter/PlotRendering.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace {

constexpr int kHome = 0;  // city 0 is home, 1-6 the neighbours in file order
constexpr int kLabelColumn = 75;

struct CityStyle {
    int city;
    int colour;    // fixed, not a parameter
    int labelRow;
};

// In the order the labels are printed.
constexpr std::array<CityStyle, 7> kCityStyles{{
    {1, 4, 11},  // red
    {kHome, 3, 13},  // cyan
    {2, 5, 15},  // magenta
    {3, 6, 17},  // brown
    {4, 1, 9},   // blue
    {5, 2, 7},   // green
    {6, 7, 19},  // white
}};

const CityEntry& cityOf(const ParameterRecord& parameters, int city) {
    return city == kHome ? parameters.home : parameters.neighbours[static_cast<std::size_t>(city - 1)];
}

const CityStyle& styleOf(int city) {
    for (const CityStyle& style : kCityStyles)
        if (style.city == city) return style;
    return kCityStyles[0];
}

}  // namespace

// Home first, then neighbours 1 to 6, each where it lies from home.
void drawCities(Plotter& plotter) {
    const ParameterRecord& parameters = plotter.common.parameters;
    const CityEntry& home = parameters.home;
    for (int city = kHome; city <= 6; ++city) {
        const CityEntry& entry = cityOf(parameters, city);
        float x = home.longitude - entry.longitude;
        float y = home.latitude - entry.latitude;
        drawFilledDot(plotter.common.machine.graphics, x, y, kCityDotRadius, styleOf(city).colour);
    }
}

void drawCityLabels(Plotter& plotter) {
    for (const CityStyle& style : kCityStyles)
        printInColour(plotter.common.machine, style.labelRow, kLabelColumn, style.colour,
                      cityOf(plotter.common.parameters, style.city).id);
}

}  // namespace nimbra
