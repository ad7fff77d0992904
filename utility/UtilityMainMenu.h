#pragma once

#include "common/MenuTable.h"
#include "utility/Utility.h"

namespace nimbra {

inline constexpr int kUtilityMainMenu = 0;

// Fills the utility's fixed menus into the table: the main menu, the count of the
// extension menu and the header of the file menu; the rest is filled where it is shown.
void fillUtilityMenuTable(MenuTable& menus);

// The main menu screen and its dispatch, for ever: only Quit leaves it.
[[noreturn]] void utilityMainLoop(Utility& utility);

// The main menu screen behind the menu, on the text screen with the clock switched on.
void drawUtilityMainScreen(Utility& utility);

// " DOS Shell         ": runs "DOSSHELL.BAT" with the whole screen, then reads both
// settings files again, since the user may have changed them in the shell.
void runUtilityDosShell(Utility& utility);

}  // namespace nimbra
