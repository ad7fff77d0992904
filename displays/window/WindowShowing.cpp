/*
 * Brings a hidden window onto the screen with a bound on the wait under X11. It sends the map
 * request itself, polls the server until the window is viewable, and only then calls SDL's show.
 * Under another window system SDL's call is used directly and the limit does not apply.
 */
#include "displays/window/WindowShowing.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <optional>

namespace nimbra {
namespace {

constexpr Uint32 kLookEveryMilliseconds = 10;

struct XWindow {
    Display* display;
    Window window;
};

std::optional<XWindow> xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the structure before filling it, so this must come first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return XWindow{info.info.x11.display, info.info.x11.window};
}

void askToMap(const XWindow& x) {
    XMapRaised(x.display, x.window);
    XFlush(x.display);
}

bool mapped(const XWindow& x) {
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so a window inside a still hidden
    // frame does not count.
    return XGetWindowAttributes(x.display, x.window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

// Once the server has mapped the window, SDL's own showing finds it mapped and does the
// rest of its work without waiting.
bool showWindowWithinLimit(SDL_Window* window) {
    std::optional<XWindow> x = xWindowOf(window);
    if (!x) {
        SDL_ShowWindow(window);
        return true;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    askToMap(*x);
    bool askedAgain = false;
    while (!mapped(*x)) {
        Clock::duration waited = Clock::now() - start;
        if (waited >= kWindowShowLimit) return false;
        // With the 8000 ms limit the second request goes out once, at about 4000 ms.
        if (!askedAgain && waited >= kWindowShowLimit / 2) {
            askToMap(*x);
            askedAgain = true;
        }
        SDL_Delay(kLookEveryMilliseconds);
    }
    SDL_ShowWindow(window);
    return true;
}

}  // namespace nimbra
