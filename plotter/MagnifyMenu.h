#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// Menu 1 after a plot: a magnified view, the full view, a frame capture or the main menu.
void runMagnifyMenu(Plotter& plotter);

}  // namespace nimbra
