#pragma once

#include <SDL.h>

#include <chrono>

namespace nimbra {

// How long the desktop may take to show a new window before the start gives up, and
// when, half-way, it is asked once more: a window manager that was itself starting when
// first asked may have missed the request.
inline constexpr std::chrono::milliseconds kWindowShowLimit{8000};

// Shows a window made hidden and waits until the desktop shows it, at most the limit;
// false when it did not. On X the window is mapped and waited for here before SDL shows
// it, as SDL's own wait for the mapping has no end.
bool showWindowWithinLimit(SDL_Window* window);

}  // namespace nimbra
