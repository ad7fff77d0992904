#pragma once

#include <array>
#include <span>
#include <string_view>

#include "plotter/Plotter.h"
#include "plotter/calculators/CalculatorScreen.h"

namespace nimbra {

// One row of the wind-barometer table: the forecast for a wind code and a barometric
// code. A row with no lines of its own goes on into the lines of the row after it.
struct ForecastRow {
    std::string_view windCode;        // empty matches any code
    std::string_view barometricCode;  // empty matches any code
    std::span<const PlacedText> lines;
};

// The first row that matches wins; the last row matches everything.
extern const std::array<ForecastRow, 18> kForecastTable;

// The barometric forecast screen: pressure, wind directions and tendency reduced to a
// wind code and a barometric code, and the forecast for them. Leaves 7 on 0, border 0.
void runForecast(Plotter& plotter);

}  // namespace nimbra
