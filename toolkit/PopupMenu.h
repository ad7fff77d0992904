#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Machine.h"
#include "toolkit/ScreenSave.h"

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

// Where the box goes: the inside runs from column `left` for `width` columns and from
// row `top` (the header) down over the rule and `visibleCount` item rows. Lists of more
// than 21 items show 21 at a time and scroll; a box that would leave the screen is
// moved onto it; the width is at most 78.
struct MenuGeometry {
    int top, left, width, visibleCount;
};
inline constexpr int kMaxVisibleItems = kTextRows - 4;  // borders, header and rule take 4 rows
MenuGeometry menuGeometry(int itemCount, int width, std::string_view placement);

// The header in `width` columns: centred with blanks, unchanged when it is as wide, cut
// when it is wider (a box is at most 78 columns wide).
std::string centredHeader(std::string_view header, int width);

// Pops the menu `menuNumber` (items 1 to itemCount of `items`) over the screen and
// returns the choice in `choice`: 1 to itemCount, 0 for Escape or the right button.
// On return `header` holds the header centred and padded to the box width, and the
// screen underneath is as it was. Up and Down move the bar (round from end to end),
// PgUp and PgDn page through a list that scrolls; a notch of the mouse wheel moves the
// bar one item, stopping at the ends; with a mouse, the bar follows the
// pointer while it is over the items, the left button chooses the item under it and the
// right leaves from anywhere; a left press off the items does nothing; resting the
// pointer on the rule or the bottom border of a scrolling list scrolls it. A button
// already held down when the menu opens counts only once it has been released; a click
// released before the menu looks again counts all the same.
void PopupMenu(Machine& machine, PopupMenuState& state, std::string& header, int& itemCount, int menuNumber,
               const MenuItemTable& items, int borderStyle, int itemForeground, int itemBackground,
               int headerForeground, int headerBackground, std::string_view placement, int reserved, int& choice);

}  // namespace nimbra
