#pragma once

#include <string>

namespace nimbra {

// The desktops the environment names (DISPLAY for X, WAYLAND_DISPLAY for Wayland, set
// and not empty), as a list of SDL video drivers: "x11", "wayland", "x11,wayland", or
// empty when it names none.
std::string desktopVideoDrivers();

}  // namespace nimbra
