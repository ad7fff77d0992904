#pragma once

#include <cstdint>
#include <span>

#include "displays/window/Blinking.h"
#include "machine/Display.h"

namespace nimbra {

inline constexpr int kPicturePixels = kGraphicsWidth * kGraphicsHeight;

// Draws the screen a view shows as 640 x 350 colour numbers (0-15), row by row: the
// text screen in the 8 x 14 font with blinking characters, the cursor and the mouse
// pointer's cell, or the graphics screen as it is. Returns what in it blinks.
// `picture` holds kPicturePixels colour numbers.
BlinkUse drawScreenPicture(const ScreenView& view, BlinkPhase phase, std::span<std::uint8_t> picture);

}  // namespace nimbra
