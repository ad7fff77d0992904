#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// Views 1-4: cities, two range rings and the echoes in a square window about home.
void drawMagnifiedView(Plotter& plotter, int view);

// Menu 1 after a plot: a magnified view, the full view, a frame capture or the main menu.
void runMagnifyMenu(Plotter& plotter);

}  // namespace nimbra
