/*
 * Moves the cursor before each line, so the table's order does not affect placement.
 */
#include "setup/ScreenText.h"

namespace nimbra {

void printPlaced(Machine& machine, std::span<const PlacedText> lines) {
    for (const PlacedText& line : lines) {
        machine.locate(line.row, line.column);
        machine.print(line.text, LineEnd::stay);
    }
}

}  // namespace nimbra
