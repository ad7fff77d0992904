#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "machine/Machine.h"

namespace nimbra {

// A line of fixed text and where it stands on the screen, in a colour of its own when
// it has one, otherwise in the colours that are set.
struct PlacedText {
    int row;
    int column;
    std::string_view text;
    std::optional<int> colour = std::nullopt;
};

// Prints the line at its place (its colour set first when it has one); the cursor stays
// after its last character.
void printPlaced(Machine& machine, const PlacedText& line);
// Prints each line in turn.
void printPlaced(Machine& machine, std::span<const PlacedText> lines);

}  // namespace nimbra
