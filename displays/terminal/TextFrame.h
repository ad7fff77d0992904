#pragma once

#include "displays/terminal/TerminalFrame.h"
#include "machine/TextScreen.h"

namespace nimbra {

// Fills `frame` (at least 80 x 25) with page 0 of the text screen in its centred 80 x 25
// cells, code page 437 shown as Unicode, and the border colour around it.
void composeTextFrame(const TextScreen& screen, int borderColour, TerminalFrame& frame);

}  // namespace nimbra
