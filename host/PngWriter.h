#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "host/Rgb.h"

namespace nimbra {

// Writes `width` x `height` colour numbers, row by row from the top left, as a PNG image
// whose colours are `palette` (at most 256 entries); false on failure.
bool writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height, std::span<const Rgb> palette,
                     const std::string& path);
// The same PNG as bytes, byte for byte what `writeIndexedPng` writes; no value on failure.
std::optional<std::string> encodeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                            std::span<const Rgb> palette);

}  // namespace nimbra
