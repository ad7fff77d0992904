#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/PopupMenu.h"

namespace nimbra {

// The menus of a program: item texts, headers and counts by menu number 0-10.
struct MenuTable {
    MenuItemTable menuItems;
    std::array<std::string, kMenuCount> menuHeaders;
    std::array<int, kMenuCount> menuItemCounts{};
};

// One menu as a program fills it at start-up.
struct MenuDefinition {
    int menu;
    std::string_view header;
    int count;                            // 0: set where the menu is filled
    std::vector<std::string_view> items;  // items 1 to n; empty when filled later
};

// Fills the defined menus into the table: texts, headers and counts. A menu whose
// texts come later gets empty rows for its count.
void fillMenus(MenuTable& menus, std::span<const MenuDefinition> definitions);

}  // namespace nimbra
