/*
 * Opens a picture window and wraps it as a Display, but only when the desktop offers at least one
 * video driver.
 */
#include "DesktopEnvironment.h"
#include "DisplayFactories.h"
#include "PictureWindow.h"
#include "WindowDisplay.h"

namespace nimbra {

std::unique_ptr<Display> makeWindowDisplay(std::string& error) {
    if (!graphicalDisplayLikely()) {
        error = "cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    std::unique_ptr<PictureWindow> window = PictureWindow::open(error);
    if (!window) return nullptr;
    // The display takes over ownership of the window.
    return std::make_unique<WindowDisplay>(std::move(window));
}

bool graphicalDisplayLikely() { return !desktopVideoDrivers().empty(); }

}  // namespace nimbra
