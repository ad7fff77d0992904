#pragma once

#include <string>
#include <system_error>

#include "machine/GraphicsScreen.h"

namespace nimbra {

// Writes the graphics screen as a 640 x 350 PNG in the standard colours; no error when
// written, otherwise the system's reason.
std::error_code writePng(const GraphicsScreen& screen, const std::string& path);

}  // namespace nimbra
