#include "toolkit/ScreenSave.h"

namespace nimbra {

// The old copies waited for the display's retrace before every cell to avoid snow on
// some colour adapters. No display here shows snow, so the paced and the fast copies
// are the same block copy and leave the same cells.
namespace {

bool isPage(int page) { return page >= 0 && page < kTextPages; }

void copyFromPage(const Machine& machine, ScreenSave& save, int page) {
    if (!isPage(page)) return;
    for (int cell = 0; cell < kShownCells; ++cell) save.cells[cell] = machine.text.cell(page, cell);
}

void copyToPage(Machine& machine, const ScreenSave& save, int page) {
    if (!isPage(page)) return;
    for (int cell = 0; cell < kShownCells; ++cell) machine.text.setCell(page, cell, save.cells[cell]);
}

}  // namespace

void saveScreen(Machine& machine, ScreenSave& save) { copyFromPage(machine, save, 0); }
void restoreScreen(Machine& machine, const ScreenSave& save) { copyToPage(machine, save, 0); }
void saveScreenPage(Machine& machine, ScreenSave& save, int page) { copyFromPage(machine, save, page); }
void restoreScreenPage(Machine& machine, const ScreenSave& save, int page) { copyToPage(machine, save, page); }
void saveScreenPageFast(Machine& machine, ScreenSave& save, int page) { copyFromPage(machine, save, page); }
void restoreScreenPageFast(Machine& machine, const ScreenSave& save, int page) { copyToPage(machine, save, page); }

}  // namespace nimbra
