#pragma once

#include <memory>
#include <string>

#include "machine/Display.h"

namespace nimbra {

// The window display, from the module loaded on first use; null, with one line in
// `error`, when it cannot open here (no graphical display, no module). Nothing is left
// half set.
std::unique_ptr<Display> makeWindowDisplay(std::string& error);

// True when a graphical display can probably be opened (a window display is tried first).
bool graphicalDisplayLikely();

}  // namespace nimbra
