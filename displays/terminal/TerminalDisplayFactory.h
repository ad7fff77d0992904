#pragma once

#include <memory>
#include <string>

#include "machine/Display.h"

namespace nimbra {

// The terminal display on this process's terminal; null, with one line in `error`, when
// there is no terminal to draw on. Nothing is left half set.
std::unique_ptr<Display> makeTerminalDisplay(std::string& error);

}  // namespace nimbra
