/*
 * Holds the plotter's fixed menus as constant data and hands them to fillMenus in one call.
 */
#include "plotter/ZephoMenus.h"

#include <array>

namespace nimbra {

namespace {

// Each row gives a menu's number, header, item count and texts. The number is not the row's
// position: 3 is not used, so menu 4 stands in the fourth row. Where texts are listed the count
// must match them, as the 6 of menu 7 does; menus 2, 5 and 6 list none here. The texts of one menu
// are padded to the same width, 19 characters in menu 0.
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

void fillMenuTable(MenuTable& menus) { fillMenus(menus, kMenuDefinitions); }

}  // namespace nimbra
