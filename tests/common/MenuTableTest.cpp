/*
 * Fills a menu table from two definitions and checks that the texts land unchanged in the slot a
 * definition names, with item rows counted from 1.
 */
#include "common/MenuTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace nimbra {
namespace {

TEST(MenuTable, DefinitionsFillTextsHeadersAndCounts) {
    const std::array<MenuDefinition, 2> definitions{{
        {0, " Header ", 2, {" One ", " Two "}},
        {5, "", 7, {}},
    }};
    MenuTable menus;
    // Stale rows go in first, so that the 7 empty items and the unused row 0 have something to
    // replace.
    menus.menuItems[5] = {"", "left from before"};
    fillMenus(menus, definitions);
    EXPECT_EQ(menus.menuHeaders[0], " Header ");
    EXPECT_EQ(menus.menuItemCounts[0], 2);
    EXPECT_EQ(menus.menuItems[0], (std::vector<std::string>{"", " One ", " Two "}));
    EXPECT_EQ(menus.menuItemCounts[5], 7);
    EXPECT_EQ(menus.menuItems[5], std::vector<std::string>(8)) << "empty rows for the count, nothing left over";
    EXPECT_EQ(menus.menuItemCounts[3], 0) << "a menu not defined is left alone";
}

}  // namespace
}  // namespace nimbra
