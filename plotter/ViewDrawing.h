#pragma once

#include "plotter/PlotPicture.h"

namespace nimbra {

// View 0 or a magnified view 1-4.
void drawView(const PlotPicture& picture, int view);

}  // namespace nimbra
