#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/Keyboard.h"

namespace nimbra {

// The key a key press gives when it is not one that types text: Enter, Escape,
// Backspace, Tab and the extended keys. Printable keys give nothing here; they arrive
// as text, so that no key is counted twice.
std::optional<KeyEvent> keyForKeyDown(SDL_Scancode scancode, std::uint16_t modifiers);

// The keys of typed text (UTF-8) in code page 437; characters it lacks, and those that
// would type a control code, are dropped.
std::vector<KeyEvent> keysForText(std::string_view utf8);

}  // namespace nimbra
