#include "displays/window/WindowModule.h"

#include <memory>
#include <string>
#include <type_traits>

#include "displays/window/PictureWindow.h"
#include "displays/window/WindowDisplay.h"
#include "host/ProgramMessages.h"

// The window module's entry point (see WindowModule.h), the one name the module shows.
extern "C" __attribute__((visibility("default"))) nimbra::Display* nimbraOpenWindowDisplay(
    nimbra::OwnWindowRule opensOwnWindow, const std::string& programName, std::string& error) {
    // The module holds its own copy of the program messages.
    nimbra::setProgramName(programName);
    std::unique_ptr<nimbra::PictureWindow> window = nimbra::PictureWindow::open(error);
    if (!window) return nullptr;
    return std::make_unique<nimbra::WindowDisplay>(std::move(window), opensOwnWindow).release();
}

static_assert(std::is_same_v<decltype(&nimbraOpenWindowDisplay), nimbra::WindowModuleEntry>,
              "the entry point has the type the loader expects");
