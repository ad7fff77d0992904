#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "common/ProgramServices.h"
#include "plotter/Plotter.h"

namespace nimbra {

// A circle in `colour` filled from its centre up to that same colour.
void drawFilledDot(GraphicsScreen& graphics, double x, double y, double radius, int colour);

// The layers of the radar map, drawn in the window that is set.
void drawEchoes(Plotter& plotter);   // levels 1 to 4 in turn; the file's first item never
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

// What ends the wait at the options prompt: a key or a click, after which the options
// follow, or a new plot drawn meanwhile, which gets the prompt and the title again.
enum class PromptWaitEnd { options, plotRedrawn };
using PromptWait = std::function<PromptWaitEnd()>;

// The prompt, the title and `wait`, then the magnify menu, again and again until the
// user goes back to the main menu.
void runPlotPrompts(Plotter& plotter, const PromptWait& wait);

// After the first full view: its captions, then the prompts, each waiting for a key or
// a click.
void plotLoop(Plotter& plotter);

}  // namespace nimbra
