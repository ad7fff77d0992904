/*
 * Builds an animated GIF from screens: each is shaped and given its delay, then the last frame's
 * delay is lengthened before encoding.
 */
#include "plotter/ReplayGif.h"

#include <algorithm>
#include <cstdint>

#include "host/GifWriter.h"
#include "machine/StandardColours.h"
#include "machine/TimerTicks.h"

namespace nimbra {

namespace {

constexpr int kLastFrameHeldTimes = 3;

// A delay in timer ticks of about 1/18.2 second as the GIF's hundredths of a second.
int hundredthsFor(int ticks) {
    return static_cast<int>(timeOfTicks(static_cast<std::uint64_t>(ticks), kHundredthsPerSecond, Rounding::nearest));
}

}  // namespace

std::optional<std::string> encodeReplayGif(std::span<const std::vector<std::uint8_t>> screens, int delayTicks,
                                           PictureShape shape) {
    // A negative delay counts as 0; cast to unsigned in hundredthsFor it would become a huge one.
    delayTicks = std::max(0, delayTicks);
    std::vector<GifFrame> frames;
    ShapedPicture shaped;
    for (const std::vector<std::uint8_t>& screen : screens) {
        shaped = shapePicture(screen, shape);
        // Only the pixels are moved out; the width and height stay in `shaped` for the encoder
        // call after the loop.
        frames.push_back({std::move(shaped.pixels), hundredthsFor(delayTicks)});
    }
    if (frames.empty()) return std::nullopt;
    // Ticks are tripled before rounding: a delay of 1 tick gives 5 hundredths, and the last frame
    // 16 rather than 15.
    frames.back().delayHundredths = hundredthsFor(kLastFrameHeldTimes * delayTicks);
    return encodeGifAnimation(frames, shaped.width, shaped.height, kStandardPalette);
}

}  // namespace nimbra
