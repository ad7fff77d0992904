/*
 * Fills the whole frame with the border colour, then writes the 80 x 25 text area over it. The
 * screen is scaled twice beforehand, to two halves stacked per cell and to two side by side. In
 * each cell a printed character wins; otherwise the split that shows more colours is drawn.
 */
#include "displays/terminal/HalfBlockFrame.h"

#include "displays/terminal/GraphicsScreenText.h"
#include "displays/terminal/PictureScaling.h"
#include "displays/terminal/ScreenPlacement.h"
#include "machine/Cp437.h"

namespace nimbra {
namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';
constexpr char32_t kLeftHalfBlock = U'\u258C';

// One text cell of the graphics screen split in two halves of the colours given.
struct CellSplit {
    char32_t block;
    int first, second;  // upper and lower, or left and right

    // Counts the distinct colours other than black (0): 4 and 2 give 2, while 4 and 4, or 0 and 4,
    // give 1.
    int coloursShown() const { return (first != 0) + (second != 0 && second != first); }
};

TerminalCell cellOf(const CellSplit& split) {
    return split.first == split.second ? TerminalCell{U' ', split.first, split.second, false}
                                       : TerminalCell{split.block, split.first, split.second, false};
}

}  // namespace

void composeHalfBlockFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame) {
    frame.cells.assign(frame.cells.size(), TerminalCell{U' ', borderColour, borderColour, false});
    ScreenOrigin origin = screenOrigin(frame.columns, frame.rows);
    std::vector<std::uint8_t> rowHalves = scalePicture(screen, kGraphicsTextColumns, kGraphicsTextRows * 2);
    std::vector<std::uint8_t> columnHalves = scalePicture(screen, kGraphicsTextColumns * 2, kGraphicsTextRows);
    ScreenTextCells text = textShownOn(screen);
    for (int row = 0; row < kGraphicsTextRows && origin.row + row < frame.rows; ++row) {
        for (int column = 0; column < kGraphicsTextColumns && origin.column + column < frame.columns; ++column) {
            TerminalCell& cell = frame.at(origin.row + row, origin.column + column);
            if (std::optional<PrintedCharacter> printed = shownCharacter(text, row + 1, column + 1)) {
                cell = TerminalCell{cp437ToUnicode(printed->code), printed->colour, 0, false};
                continue;
            }
            // Both pictures hold 160 values per text row, as two rows of 80 or one of 160, hence
            // the same row term: row 3, column 5 reads 485 and 565 for upper and lower, 490 and
            // 491 for left and right.
            std::size_t upper = static_cast<std::size_t>(row * 2 * kGraphicsTextColumns + column);
            std::size_t left = static_cast<std::size_t>(row * 2 * kGraphicsTextColumns + column * 2);
            CellSplit across{kUpperHalfBlock, rowHalves[upper], rowHalves[upper + kGraphicsTextColumns]};
            CellSplit down{kLeftHalfBlock, columnHalves[left], columnHalves[left + 1]};
            // On a tie the upper and lower split stays.
            cell = cellOf(down.coloursShown() > across.coloursShown() ? down : across);
        }
    }
}

}  // namespace nimbra
