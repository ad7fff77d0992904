/*
 * Copies the text screen into the frame's top-left corner, cell by cell; a larger frame shows the
 * border to the right and below, a smaller one cuts the text off.
 */
#include "TextFrame.h"

#include "Cp437.h"

namespace nimbra {

void composeTextFrame(const TextScreen& screen, int borderColour, TerminalFrame& frame) {
    const TerminalCell border{U' ', borderColour, borderColour, false};
    for (int row = 0; row < frame.rows; ++row) {
        for (int column = 0; column < frame.columns; ++column) {
            if (row >= kTextRows || column >= kTextColumns) {
                frame.at(row, column) = border;
                continue;
            }
            ScreenCell cell = screen.shownCell(row + 1, column + 1);
            std::uint8_t attribute = cellAttribute(cell);
            // Attribute 0x9E, for example, splits into foreground 14, background 1 and a set top
            // bit.
            frame.at(row, column) = TerminalCell{cp437ToUnicode(cellCharacter(cell)), attribute & 15,
                                                 (attribute >> 4) & 7, (attribute & 0x80) != 0};
        }
    }
}

}  // namespace nimbra
