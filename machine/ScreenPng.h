#pragma once

#include <string>

#include "machine/GraphicsScreen.h"

namespace nimbra {

// Writes the graphics screen as a 640 x 350 PNG in the standard colours; false on failure.
bool writePng(const GraphicsScreen& screen, const std::string& path);

}  // namespace nimbra
