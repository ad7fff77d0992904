/*
 * Prints placed lines through the machine's cursor; a line's colour is not restored, so later
 * lines without one inherit it.
 */
#include "toolkit/PlacedText.h"

namespace nimbra {

void printPlaced(Machine& machine, const PlacedText& line) {
    if (line.colour) machine.setColours(*line.colour);
    machine.locate(line.row, line.column);
    machine.print(line.text, LineEnd::stay);
}

void printPlaced(Machine& machine, std::span<const PlacedText> lines) {
    for (const PlacedText& line : lines) printPlaced(machine, line);
}

}  // namespace nimbra
