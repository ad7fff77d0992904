#pragma once

#include "common/MenuTable.h"

namespace nimbra {

inline constexpr int kMainMenu = 0;

// Fills the fixed menus of the plotter (texts, headers and counts) into the table; the
// file menus get their texts when they are shown.
void fillMenuTable(MenuTable& menus);

}  // namespace nimbra
