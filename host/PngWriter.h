#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "host/Rgb.h"

namespace nimbra {

// Writes `width` x `height` colour numbers, row by row from the top left, as a PNG image
// whose colours are `palette` (at most 256 entries). No error when written, otherwise
// the system's reason, and a regular file left partly written is removed (a device or a
// pipe given as the path never is).
std::error_code writeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                std::span<const Rgb> palette, const std::string& path);
// The same PNG as bytes, byte for byte what `writeIndexedPng` writes; no value on failure.
std::optional<std::string> encodeIndexedPng(std::span<const std::uint8_t> pixels, int width, int height,
                                            std::span<const Rgb> palette);

}  // namespace nimbra
