#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "machine/Display.h"

namespace nimbra {

// The shown text screen as 25 lines of 80 characters in UTF-8.
std::string textSnapshot(const TextScreen& screen);
// Its attributes: 25 lines of 80 two-digit hexadecimal numbers.
std::string attributeSnapshot(const TextScreen& screen);

// Writes the screen as it is shown: NAME.txt and NAME.attr for the text screen,
// NAME.png for the graphics screen. No error when written, otherwise the system's reason.
std::error_code writeSnapshot(const ScreenView& view, const std::filesystem::path& directory, const std::string& name);

}  // namespace nimbra
