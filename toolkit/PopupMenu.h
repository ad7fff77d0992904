#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Machine.h"
#include "TextWindows.h"

namespace nimbra {

inline constexpr int kMenuCount = 11;  // menus 0-10

// Item texts by menu number; item i of a menu is at index i (index 0 unused). A list
// may hold more items than fit on the screen: the menu then scrolls.
using MenuItemTable = std::array<std::vector<std::string>, kMenuCount>;

// The pop-up menu's own state: the screen under the box while it is open.
struct PopupMenuState {
    ScreenSave saved;
};

struct MenuCentre {
    int row, column;
};
extern const std::array<MenuCentre, 5> kMenuCentres;

struct RefusalTone {
    int frequencyHz, ticks;
};
extern const std::array<RefusalTone, 3> kRefusalTones;

// Pops the menu `menuNumber` (items 1 to itemCount of `items`) over the screen and
// returns the choice in `choice`: 1 to itemCount, 0 for Escape or the right button.
// On return `header` holds the header centred and padded to the box width, and the
// screen underneath is as it was.
void PopupMenu(Machine& machine, PopupMenuState& state, std::string& header, int& itemCount, int menuNumber,
               const MenuItemTable& items, int borderStyle, int itemForeground, int itemBackground,
               int headerForeground, int headerBackground, std::string_view placement, int reserved, int& choice);

}  // namespace nimbra
