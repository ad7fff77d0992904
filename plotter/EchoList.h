#pragma once

#include <cstddef>
#include <vector>

namespace nimbra {

// One decoded /L item.
struct EchoSample {
    float latitude = 0;   // degrees north
    float longitude = 0;  // degrees west
    float level = 0;      // a whole number 0-9
};

// The samples of the loaded data file, in file order; replaced by every load.
struct EchoList {
    std::vector<EchoSample> samples;  // reserved to `capacity` rows
    std::size_t capacity = 0;
    std::size_t count = 0;
};

}  // namespace nimbra
