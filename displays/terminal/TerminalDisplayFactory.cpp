/*
 * Builds the terminal display and hands it over as a Display only after start has succeeded.
 */
#include "displays/terminal/TerminalDisplayFactory.h"

#include "displays/terminal/TerminalDisplay.h"

namespace nimbra {

std::unique_ptr<Display> makeTerminalDisplay(std::string& error) {
    auto display = std::make_unique<TerminalDisplay>();
    if (!display->start(error)) return nullptr;
    return display;
}

}  // namespace nimbra
