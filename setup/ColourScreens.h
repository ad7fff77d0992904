#pragma once

#include <array>
#include <string_view>

#include "common/MenuTable.h"
#include "setup/SetupState.h"

namespace nimbra {

// The names of the 16 text colours, by colour number.
extern const std::array<std::string_view, 16> kColourNames;

// A colour of the parameter file as the dialogue asks for it: its label and the highest
// colour number accepted (backgrounds of the text screen are 0-7).
struct ColourItem {
    std::string_view label;
    int highest;
};
// Indexed 1 to 13 like the colours; item 0 is unused.
extern const std::array<ColourItem, kColourCount + 1> kColourItems;

inline constexpr int kSampleMenu = 1;       // the sample menu's number in the menu table
inline constexpr int kFirstMenuColour = 8;  // the first item asked again after "Redo selections"

// Menu 1 of the program's menu table: the sample menu.
void prepareSampleMenu(MenuTable& menus);

// The colour screens for items `firstItem` to 13, one screen each.
void askColours(SetupState& state, int firstItem);
// The numbered colour names below the question, each in its own colour.
void showColourChart(Machine& machine);
// The sample screen and menu in the colours chosen; "Redo selections" asks the menu and
// text colours again and shows the sample again.
void showSampleMenu(SetupState& state);

}  // namespace nimbra
