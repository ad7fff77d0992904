#include <cstdlib>

#include "DisplayFactories.h"
#include "PictureWindow.h"
#include "WindowDisplay.h"

namespace nimbra {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

std::unique_ptr<Display> makeWindowDisplay(std::string& error) {
    if (!graphicalDisplayLikely()) {
        error = "cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    std::unique_ptr<PictureWindow> window = PictureWindow::open(error);
    if (!window) return nullptr;
    return std::make_unique<WindowDisplay>(std::move(window));
}

bool graphicalDisplayLikely() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

}  // namespace nimbra
