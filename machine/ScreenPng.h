#pragma once

#include <optional>
#include <string>

#include "machine/GraphicsScreen.h"

namespace nimbra {

// Writes the graphics screen as a 640 x 350 PNG in the standard colours; false on failure.
bool writePng(const GraphicsScreen& screen, const std::string& path);
// The same PNG as bytes; nothing when it cannot be made.
std::optional<std::string> encodePng(const GraphicsScreen& screen);

}  // namespace nimbra
