/*
 * Copies one page's shown cells into a buffer the caller owns and back; a page number out of range
 * changes nothing.
 */
#pragma once

#include <array>

#include "machine/Machine.h"

namespace nimbra {

// One whole page of the text screen, row 1 first.
struct ScreenSave {
    std::array<ScreenCell, kShownCells> cells{};
};

// This pair always works on page 0.
void saveScreen(Machine& machine, ScreenSave& save);
void restoreScreen(Machine& machine, const ScreenSave& save);
void saveScreenPage(Machine& machine, ScreenSave& save, int page);
void restoreScreenPage(Machine& machine, const ScreenSave& save, int page);
void saveScreenPageFast(Machine& machine, ScreenSave& save, int page);
void restoreScreenPageFast(Machine& machine, const ScreenSave& save, int page);

}  // namespace nimbra
