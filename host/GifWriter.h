#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/Rgb.h"

namespace nimbra {

// One picture of an animation: its colour numbers, row by row from the top left, and how
// long it stays, in hundredths of a second.
struct GifFrame {
    std::vector<std::uint8_t> pixels;
    int delayHundredths = 0;
};

// The frames, each `width` x `height` colour numbers of `palette` (2, 4, ... or 256
// colours), as an animated GIF that loops for ever; no value when there is no frame or
// the encoder fails.
std::optional<std::string> encodeGifAnimation(std::span<const GifFrame> frames, int width, int height,
                                              std::span<const Rgb> palette);

}  // namespace nimbra
