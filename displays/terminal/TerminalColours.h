#pragma once

#include <string>

#include "displays/terminal/TerminalCapabilities.h"

namespace nimbra {

// The ANSI colour number (0-15) that shows standard colour `colour` (0-15): the two
// orders of red, green and blue differ (standard 1 is blue, ANSI 1 is red).
int ansiColourOf(int colour);

// Appends the select-graphic-rendition sequence that sets the foreground, the
// background and blinking exactly (every other rendition reset).
void appendRendition(std::string& out, int foreground, int background, bool blink, ColourDepth depth);

}  // namespace nimbra
