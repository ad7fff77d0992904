#pragma once

#include "plotter/PlotPicture.h"

namespace nimbra {

// View 0, the whole map with frames and legend.
void drawFullView(const PlotPicture& picture);

}  // namespace nimbra
