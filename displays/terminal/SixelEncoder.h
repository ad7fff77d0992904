#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nimbra {

// Encodes an image of standard colour numbers (0-15, `width` x `height`, row by row)
// as a sixel image in the 16 standard colours: the device control string with raster
// attributes that declare the exact size (the last band of six rows may be partial),
// colour registers 0-15 in percent RGB, each band's colours run-length encoded, and
// no new band started after the last one.
std::string encodeSixel(std::span<const std::uint8_t> pixels, int width, int height);

}  // namespace nimbra
