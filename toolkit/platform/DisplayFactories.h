#pragma once

#include <memory>
#include <string>

#include "Display.h"

namespace nimbra {

// The displays people use. Each returns null, with one line in `error`, when it
// cannot open here (no terminal, no graphical display); nothing is left half set.
std::unique_ptr<Display> makeTerminalDisplay(std::string& error);
std::unique_ptr<Display> makeWindowDisplay(std::string& error);

// True when a graphical display can probably be opened (a window display is tried first).
bool graphicalDisplayLikely();

}  // namespace nimbra
