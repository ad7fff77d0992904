#include "ZephoMenus.h"

#include <array>
#include <vector>
#include <string_view>

namespace nimbra {

namespace {

struct MenuDefinition {
    int menu;
    std::string_view header;
    int count;                            // 0: set where the menu is filled
    std::vector<std::string_view> items;  // items 1 to n; empty when filled later
};

const std::array<MenuDefinition, 7> kMenuDefinitions{{
    {0, "  Select Function  ", 11,
     {" Display /L Data   ", " Select Data File  ", " Download Data     ", " Display Text File ",
      " Frame Replay      ", " Data Analysis     ", " Options Setup     ", " User Function     ",
      " DOS Shell         ", " Help              ", " Quit              "}},
    {1, "     Select Option      ", 7,
     {" Magnify to 450 Mi. scale ", " Magnify to 300 Mi. scale ", " Magnify to 150 Mi. scale ",
      " Maximum Magnification    ", " Full Scale View          ", " Capture Last Frame       ",
      " Main Menu                "}},
    {2, "     Select /L Data File    ", 0, {}},
    {4, " Save As Frame #: ", 11,
     {"      One         ", "      Two         ", "      Three       ", "      Four        ",
      "      Five        ", "      Six         ", "      Seven       ", "      Eight       ",
      "      Nine        ", "Frame Capture Help", "    Main Menu     "}},
    {5, "Select extension", 5, {}},
    {6, "       Select filename       ", 0, {}},
    {7, " Select Computation Desired  ", 6,
     {" Weather Forecasting        ", " Wind Chill Calculation     ", " Temperature Humidity Index ",
      " Heat Index Calculation     ", " Dew Point Calculation      ", " Main Menu                  "}},
}};

}  // namespace

void fillMenuTable(MenuTable& menus) {
    for (const MenuDefinition& definition : kMenuDefinitions) {
        auto menu = static_cast<std::size_t>(definition.menu);
        menus.menuHeaders[menu] = std::string(definition.header);
        menus.menuItemCounts[menu] = definition.count;
        std::vector<std::string>& items = menus.menuItems[menu];
        items.assign(1, std::string());  // item 0 is not used
        for (std::string_view item : definition.items) items.emplace_back(item);
        // A menu whose texts come later still has rows for its count.
        if (items.size() < static_cast<std::size_t>(definition.count) + 1)
            items.resize(static_cast<std::size_t>(definition.count) + 1);
    }
}

}  // namespace nimbra
