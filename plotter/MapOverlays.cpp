/*
 * Draws the parts of the map that do not depend on the echo data: rings, legend, north pointer and
 * caption. Lines, dots and circles are placed in the coordinates of the window that is set, but
 * text goes by character row and column, so the two must be kept in step by hand.
 */
#include "plotter/MapOverlays.h"

#include <array>
#include <string_view>

#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"
#include "plotter/Echoes.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace {

// The same brown as the full view's inner frame, which forms the other two sides of the legend
// box.
constexpr int kBoxColour = kBrown;  // fixed

struct LegendEntry {
    double y;
    std::string_view name;
};

// Levels 1 to 4, top down.
constexpr std::array<LegendEntry, 4> kLegend{{
    {-17.7, "LIGHT"},
    {-16.1, "MODERATE"},
    {-14.5, "HEAVY"},
    {-12.9, "EXTREME"},
}};
constexpr double kLegendDotX = -29;
constexpr int kLegendColumn = 4;
constexpr int kLegendFirstRow = 2;

}  // namespace

void drawRangeRings(const PlotPicture& picture, std::span<const double> radii) {
    int colour = picture.parameters.colours[5];
    for (double radius : radii) picture.machine.graphics.circle(0, 0, radius, colour, kRingAspect);
}

void drawLegend(const PlotPicture& picture) {
    Machine& machine = picture.machine;
    const ParameterRecord& parameters = picture.parameters;
    // Level 1 is entry 0 here but colour 1 of the parameters, hence i + 1. The dots step down 1.6
    // units while the names below step one text row, so moving either means moving both.
    for (std::size_t i = 0; i < kLegend.size(); ++i)
        drawFilledDot(machine.graphics, kLegendDotX, kLegend[i].y, kEchoDotRadius, parameters.colours[i + 1]);
    // With the inner frame these close a small box about the dots.
    machine.graphics.line(-28.334, -19.5, -28.334, -11.1, kBoxColour);
    machine.graphics.line(-29.5, -11.1, -28.334, -11.1, kBoxColour);
    for (std::size_t i = 0; i < kLegend.size(); ++i)
        printInColour(machine, kLegendFirstRow + static_cast<int>(i), kLegendColumn, parameters.colours[i + 1],
                      kLegend[i].name);
}

void drawNorthPointer(const PlotPicture& picture) {
    Machine& machine = picture.machine;
    int colour = picture.parameters.colours[7];
    printInColour(machine, 2, 77, colour, "N");
    // The shaft and a half arrowhead on the left of its top end.
    machine.graphics.line(17, -18.5, 17, -15, colour);
    // The barb leaves the tip at the top, y = -18.5, and the next line brings it back to the shaft
    // at y = -17.25.
    machine.graphics.line(17, -18.5, 16.75, -16.5, colour);
    machine.graphics.line(16.75, -16.5, 17, -17.25, colour);
}

// The distances are fixed text in the rings' own colour, so a change to the full view's radii
// needs a change here.
void drawRingCaption(const PlotPicture& picture) {
    printInColour(picture.machine, 23, 25, picture.parameters.colours[5],
                  "Rings at 150, 300, 450, 600, 750, and 900 Miles");
}

}  // namespace nimbra
