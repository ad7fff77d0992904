#pragma once

#include "plotter/MenuActions.h"

namespace nimbra {

// The calculator menu (menu 7) is `runCalculatorMenu` of MenuActions.h: it loops until
// " Main Menu " is chosen or the menu is dismissed.
inline constexpr int kCalculatorMenu = 7;

}  // namespace nimbra
