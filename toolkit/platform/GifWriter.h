#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nimbra {

// One picture of an animation: the colour numbers of a graphics screen, row by row
// from the top left, and how long it stays, in hundredths of a second.
struct GifFrame {
    std::vector<std::uint8_t> pixels;
    int delayHundredths = 0;
};

// The frames, each 640 x 350 in the standard colours, as an animated GIF that loops for
// ever; no value when there is no frame or the encoder fails.
std::optional<std::string> encodeGifAnimation(std::span<const GifFrame> frames);

}  // namespace nimbra
