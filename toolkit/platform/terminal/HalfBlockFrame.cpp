/*
 * Turns the graphics screen into terminal cells in two layers: the whole frame is first filled
 * with the border colour, then the picture's cells are written over it from the centred origin.
 * Rows and columns that would pass the frame's edge are cut off.
 */
#include "HalfBlockFrame.h"

#include "Cp437.h"
#include "PictureScaling.h"
#include "ScreenPlacement.h"

namespace nimbra {
namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

}  // namespace

void composeHalfBlockFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame) {
    frame.cells.assign(frame.cells.size(), TerminalCell{U' ', borderColour, borderColour, false});
    ScreenOrigin origin = screenOrigin(frame.columns, frame.rows);
    std::vector<std::uint8_t> halves = scalePicture(screen, kGraphicsTextColumns, kGraphicsTextRows * 2);
    for (int row = 0; row < kGraphicsTextRows && origin.row + row < frame.rows; ++row) {
        for (int column = 0; column < kGraphicsTextColumns && origin.column + column < frame.columns; ++column) {
            TerminalCell& cell = frame.at(origin.row + row, origin.column + column);
            if (std::optional<PrintedCharacter> printed = screen.printedCharacter(row + 1, column + 1)) {
                cell = TerminalCell{cp437ToUnicode(printed->code), printed->colour, 0, false};
                continue;
            }
            // The scaled picture is 80 wide and 50 high, two rows for each cell row: the cell at
            // row 3, column 5 takes entries 485 and 565.
            int upper = halves[static_cast<std::size_t>(row * 2 * kGraphicsTextColumns + column)];
            int lower = halves[static_cast<std::size_t>((row * 2 + 1) * kGraphicsTextColumns + column)];
            cell = upper == lower ? TerminalCell{U' ', upper, lower, false}
                                  : TerminalCell{kUpperHalfBlock, upper, lower, false};
        }
    }
}

}  // namespace nimbra
