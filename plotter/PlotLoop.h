#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The program draws a view: `currentView` names it from then on, so that frame capture
// can draw it again.
void showView(Plotter& plotter, int view);

// After the first full view: prompt, title and wait, then the magnify menu, until the
// user goes back to the main menu.
void plotLoop(Plotter& plotter);

}  // namespace nimbra
