#pragma once

#include "plotter/PlotPicture.h"

namespace nimbra {

// Home and the six neighbours as filled dots, in the window that is set.
void drawCities(const PlotPicture& picture);
// The full view's column of city identifiers, each in its city's colour.
void drawCityLabels(const PlotPicture& picture);

}  // namespace nimbra
