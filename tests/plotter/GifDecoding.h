#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "host/Rgb.h"

namespace nimbra::testing {

// What the GIF library reads back from a file.
struct DecodedGif {
    int width = 0, height = 0;
    std::vector<Rgb> palette;
    bool loopsForEver = false;
    struct Picture {
        int left, top, width, height;
        std::vector<Rgb> pixels;
        int delayHundredths;
    };
    std::vector<Picture> pictures;
};

// The GIF at `path` as the GIF library reads it back; no value when it cannot.
std::optional<DecodedGif> decodeGif(const std::filesystem::path& path);

}  // namespace nimbra::testing
