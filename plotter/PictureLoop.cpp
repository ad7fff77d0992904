/*
 * Holds a bounded run of screens by erasing the front one before appending.
 */
#include "plotter/PictureLoop.h"

namespace nimbra {

void PictureLoop::add(std::vector<std::uint8_t> screenPixels) {
    // With a capacity of 0 the next line would erase from an empty vector.
    if (capacity_ == 0) return;
    if (screens_.size() == capacity_) screens_.erase(screens_.begin());
    screens_.push_back(std::move(screenPixels));
}

}  // namespace nimbra
