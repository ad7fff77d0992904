#include "DisplayFactories.h"

namespace nimbra {

// Placeholder until the window display lands.
std::unique_ptr<Display> makeWindowDisplay(std::string& error) {
    error = "the window display is not built yet; use --display=headless";
    return nullptr;
}

bool graphicalDisplayLikely() { return false; }

}  // namespace nimbra
