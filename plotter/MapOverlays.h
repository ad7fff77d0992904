#pragma once

#include <span>

#include "plotter/PlotPicture.h"

namespace nimbra {

// Range rings about home, in the window that is set.
void drawRangeRings(const PlotPicture& picture, std::span<const double> radii);

// The full view's own parts: the legend box, the north pointer and the ring caption.
void drawLegend(const PlotPicture& picture);
void drawNorthPointer(const PlotPicture& picture);
void drawRingCaption(const PlotPicture& picture);

}  // namespace nimbra
