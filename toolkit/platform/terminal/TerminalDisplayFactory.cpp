#include "DisplayFactories.h"

namespace nimbra {

// Placeholder until the terminal display lands.
std::unique_ptr<Display> makeTerminalDisplay(std::string& error) {
    error = "the terminal display is not built yet; use --display=headless";
    return nullptr;
}

}  // namespace nimbra
