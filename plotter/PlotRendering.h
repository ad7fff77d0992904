#pragma once

#include <span>
#include <string_view>

#include "common/ProgramServices.h"
#include "plotter/FirstDots.h"
#include "plotter/Plotter.h"

namespace nimbra {

// A circle in `colour` filled from its centre up to that same colour.
void drawFilledDot(GraphicsScreen& graphics, double x, double y, double radius, int colour);

// The layers of the radar map, drawn in the window that is set.
void drawEchoes(Plotter& plotter);   // levels 1 to 4 in turn; the file's first item never
// The dots of drawEchoes, gathered already for the window that is set.
void drawFirstDots(GraphicsScreen& graphics, const ParameterRecord& parameters, const CircleOutline& outline,
                   const FirstDots& dots);
void drawCities(Plotter& plotter);   // home and the six neighbours as filled dots
void drawRangeRings(Plotter& plotter, std::span<const double> radii);

// The full view's own parts: the label column, the legend box, the north pointer and
// the ring caption.
void drawCityLabels(Plotter& plotter);
void drawLegend(Plotter& plotter);
void drawNorthPointer(Plotter& plotter);
void drawRingCaption(Plotter& plotter);

// View 0, the whole map with frames and legend.
void drawFullView(Plotter& plotter);
// View 0 or a magnified view 1-4.
void drawView(Plotter& plotter, int view);

// The column from which a title of `length` characters is printed centred on row 1.
int titleColumn(std::size_t length);
// "NIMBRA" and "RADAR/L PLOTTER", shown on the first plot of a file.
void printPlotCaptions(Plotter& plotter);
// `plotTitle` centred on row 1 in the caption colour.
void printPlotTitle(Plotter& plotter);

// After the first full view: prompt, title and wait, then the magnify menu, until the
// user goes back to the main menu.
void plotLoop(Plotter& plotter);

}  // namespace nimbra
