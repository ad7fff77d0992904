#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbra::testing {

// True when `name` is an executable found on PATH.
bool programOnPath(const std::string& name);

// A decoded image in standard colour numbers, row by row (-1 for a colour that is none
// of the 16).
struct DecodedImage {
    int width = 0, height = 0;
    std::vector<int> colours;

    int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

// Decodes a sixel image with sixel2png (Debian's libsixel-bin); no value when the
// decoder fails.
std::optional<DecodedImage> decodeSixelImage(const std::string& sixel);

// The colours of a decoded sixel image; no value when the decoder fails or the image is
// not `width` x `height`.
std::optional<std::vector<int>> decodeSixel(const std::string& sixel, int width, int height);

}  // namespace nimbra::testing
