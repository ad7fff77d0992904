/*
 * Builds the driver list from the environment, with x11 first when both desktops are named; a
 * variable set to nothing counts as unset.
 */
#include "displays/window/DesktopEnvironment.h"

#include <cstdlib>

namespace nimbra {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

std::string desktopVideoDrivers() {
    std::string drivers;
    if (isSet("DISPLAY")) drivers = "x11";
    if (isSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace nimbra
