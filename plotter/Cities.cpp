#include "plotter/Cities.h"

#include <array>

#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"
#include "plotter/Echoes.h"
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
    {1, kRed, 11},
    {kHome, kCyan, 13},
    {2, kMagenta, 15},
    {3, kBrown, 17},
    {4, kBlue, 9},
    {5, kGreen, 7},
    {6, kWhite, 19},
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
void drawCities(const PlotPicture& picture) {
    const ParameterRecord& parameters = picture.parameters;
    const CityEntry& home = parameters.home;
    for (int city = kHome; city <= 6; ++city) {
        const CityEntry& entry = cityOf(parameters, city);
        float x = home.longitude - entry.longitude;
        float y = home.latitude - entry.latitude;
        drawFilledDot(picture.machine.graphics, x, y, kCityDotRadius, styleOf(city).colour);
    }
}

void drawCityLabels(const PlotPicture& picture) {
    for (const CityStyle& style : kCityStyles)
        printInColour(picture.machine, style.labelRow, kLabelColumn, style.colour,
                      cityOf(picture.parameters, style.city).id);
}

}  // namespace nimbra
