/*
 * Turns the text screen into terminal cells: the whole frame is first filled with the border
 * colour, then the screen's cells are laid over it from the centred origin, cut off at the frame's
 * edges.
 */
#include "displays/terminal/TextFrame.h"

#include "displays/terminal/ScreenPlacement.h"
#include "machine/Cp437.h"

namespace nimbra {

void composeTextFrame(const TextScreen& screen, int borderColour, TerminalFrame& frame) {
    frame.cells.assign(frame.cells.size(), TerminalCell{U' ', borderColour, borderColour, false});
    ScreenOrigin origin = screenOrigin(frame.columns, frame.rows);
    for (int row = 0; row < kTextRows && origin.row + row < frame.rows; ++row) {
        for (int column = 0; column < kTextColumns && origin.column + column < frame.columns; ++column) {
            // The screen counts from 1, the frame from 0. Attribute 0x9E gives foreground 14,
            // background 1 and blinking.
            ScreenCell cell = screen.shownCell(row + 1, column + 1);
            std::uint8_t attribute = cellAttribute(cell);
            frame.at(origin.row + row, origin.column + column) =
                TerminalCell{cp437ToUnicode(cellCharacter(cell)), attribute & 15, (attribute >> 4) & 7,
                             (attribute & 0x80) != 0};
        }
    }
}

}  // namespace nimbra
