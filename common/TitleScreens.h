#pragma once

#include <string_view>

#include "common/ProgramState.h"

namespace nimbra {

// The two screens that show the package's credits, laid out alike in the plotter and
// the utility: the credits screen at start-up and the main menu screen behind the menu.

// Where a credits screen puts its lines: the program's title on row 8, the authors' line
// on row 10 and the publication line on row 12, each from its own column.
struct CreditsLayout {
    std::string_view title;
    int titleColumn, authorsColumn, publicationColumn;
};

// The credits screen on the menu background, then the wait for a key or click and the
// screen cleared.
void showCreditsScreen(ProgramState& state, const CreditsLayout& layout);

// What a main menu screen says besides the credits.
struct MainScreenTexts {
    std::string_view title;        // row 2
    std::string_view egaNote;      // row 5, above "      Or VGA System To Plot"
    std::string_view closingLine;  // row 23, column 39, under the distribution lines
};

// The main menu screen drawn afresh on the text screen (the way back from graphics),
// with the on-screen clock switched on.
void drawMainScreen(ProgramState& state, const MainScreenTexts& texts);

}  // namespace nimbra
