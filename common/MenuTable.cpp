/*
 * Copies menu definitions into the menu table, replacing the header, count and rows of each menu
 * defined; other menus keep what they had.
 */
#include "common/MenuTable.h"

namespace nimbra {

void fillMenus(MenuTable& menus, std::span<const MenuDefinition> definitions) {
    for (const MenuDefinition& definition : definitions) {
        auto menu = static_cast<std::size_t>(definition.menu);
        menus.menuHeaders[menu] = std::string(definition.header);
        menus.menuItemCounts[menu] = definition.count;
        std::vector<std::string>& items = menus.menuItems[menu];
        items.assign(1, std::string());  // item 0 is not used
        for (std::string_view item : definition.items) items.emplace_back(item);
        // A count of 3 without texts gives empty rows 0 to 3.
        if (items.size() < static_cast<std::size_t>(definition.count) + 1)
            items.resize(static_cast<std::size_t>(definition.count) + 1);
    }
}

}  // namespace nimbra
