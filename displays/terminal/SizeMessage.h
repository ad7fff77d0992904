#pragma once

#include "displays/terminal/TerminalFrame.h"

namespace nimbra {

// True when a terminal of this size holds the 80 x 25 screen.
bool terminalLargeEnough(int columns, int rows);

// Fills `frame` with the request to enlarge the terminal, its words wrapped to the
// frame's width and the lines centred.
void composeSizeMessage(TerminalFrame& frame);

}  // namespace nimbra
