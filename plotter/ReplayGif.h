#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plotter/PictureShape.h"

namespace nimbra {

// A run of graphics screens (640 x 350 colour numbers each), first shown first, as an
// animated GIF in `shape` that loops for ever as a replay would show them: each screen
// for the replay delay of `delayTicks` timer ticks, the last three times as long. No
// value when there is no screen or the encoder fails.
std::optional<std::string> encodeReplayGif(std::span<const std::vector<std::uint8_t>> screens, int delayTicks,
                                           PictureShape shape);

}  // namespace nimbra
