#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbra::testing {

// True when `name` is an executable found on PATH.
bool programOnPath(const std::string& name);

// Decodes a sixel image with sixel2png (Debian's libsixel-bin) into standard colour
// numbers, row by row (-1 for a colour that is none of the 16). No value when the
// decoder fails or the image is not `width` x `height`.
std::optional<std::vector<int>> decodeSixel(const std::string& sixel, int width, int height);

}  // namespace nimbra::testing
