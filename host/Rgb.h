#pragma once

namespace nimbra {

// A colour as its red, green and blue intensities, 0 to 255 each.
struct Rgb {
    unsigned char red, green, blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace nimbra
