#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The main menu screen and its dispatch, for ever: only Quit leaves it.
[[noreturn]] void mainMenuLoop(Plotter& plotter);

// The main menu screen behind the menu, with the clock switched on.
void drawMainMenuScreen(Plotter& plotter);

}  // namespace nimbra
