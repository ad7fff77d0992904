#pragma once

#include <array>
#include <string>

#include "PopupMenu.h"

namespace nimbra {

// The menus of a program: item texts, headers and counts by menu number 0-10.
struct MenuTable {
    MenuItemTable menuItems;
    std::array<std::string, kMenuCount> menuHeaders;
    std::array<int, kMenuCount> menuItemCounts{};
};

}  // namespace nimbra
