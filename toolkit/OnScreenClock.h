#pragma once

#include <cstdint>
#include <string>

#include "machine/Machine.h"

namespace nimbra {

// The clock painted into 11 cells of the text screen while it is installed.
struct ClockState {
    bool installed = false;
    int adapterKind = 0;  // 0 not yet known, 1 monochrome, 2 colour, 3 colour with EGA
    int cell = 0;         // (row - 1) x 80 + (column - 1), page 0
    std::uint8_t attribute = 0;
    int hours = 0, minutes = 0, seconds = 0;
    int countdown = 0;
    std::string text;     // "hh:mm:ss am"
};

// Mode 1 switches the clock on (or moves it) and paints it at once; mode 0 switches it
// off; other modes do nothing. While installed, `clockTick` runs on every timer tick.
void setClock(Machine& machine, ClockState& clock, int row, int column, int attribute, int mode);
// One timer tick: every 18th advances the clock a second and repaints it.
void clockTick(Machine& machine, ClockState& clock);

}  // namespace nimbra
