#pragma once

#include <span>
#include <string_view>

#include "machine/Machine.h"

namespace nimbra {

// A line of fixed text and where it stands on the screen.
struct PlacedText {
    int row;
    int column;
    std::string_view text;
};

// Prints each line at its place in the current colours.
void printPlaced(Machine& machine, std::span<const PlacedText> lines);

}  // namespace nimbra
