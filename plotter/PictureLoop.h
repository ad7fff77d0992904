#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nimbra {

// The last graphics screens of a watch, oldest first: a new one pushes the oldest out
// once `capacity` are held.
class PictureLoop {
public:
    explicit PictureLoop(std::size_t capacity) : capacity_(capacity) {}

    void add(std::vector<std::uint8_t> screenPixels);
    std::span<const std::vector<std::uint8_t>> screens() const { return screens_; }

private:
    std::size_t capacity_;
    std::vector<std::vector<std::uint8_t>> screens_;
};

}  // namespace nimbra
