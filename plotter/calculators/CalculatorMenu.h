#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The calculator menu's number in the menu table.
inline constexpr int kCalculatorMenu = 7;

// Main menu: the calculator menu (menu 7), until " Main Menu " or a dismissal.
void runCalculatorMenu(Plotter& plotter);

}  // namespace nimbra
