#pragma once

#include "plotter/PlotPicture.h"

namespace nimbra {

// Views 1-4: cities, two range rings and the echoes in a square window about home.
void drawMagnifiedView(const PlotPicture& picture, int view);

}  // namespace nimbra
