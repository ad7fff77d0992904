#pragma once

#include <span>
#include <string_view>

#include "plotter/Plotter.h"

namespace nimbra {

// A screen of explanation offered after a result: the question that offers it and its
// lines from row 1, the result printed after the line `valueLine` and followed by
// `valueEnd`.
struct ExplanationTable {
    std::string_view question;
    std::span<const std::string_view> lines;
    std::size_t valueLine;
    std::string_view valueEnd;
};

extern const ExplanationTable kHeatIndexExplanation;
extern const ExplanationTable kTemperatureHumidityExplanation;

// In 7 on 0 asks the table's question at row 23, column 16. "N" or "n" declines: the
// menu then skips its continue prompt. Any other answer shows the table in yellow on
// blue with the clock off and leaves 15 on 1, border 1, for the continue prompt.
void offerExplanation(Plotter& plotter, const ExplanationTable& table, float value);

}  // namespace nimbra
