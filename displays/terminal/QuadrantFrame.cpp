#include "displays/terminal/QuadrantFrame.h"

#include <algorithm>
#include <array>

#include "displays/terminal/GraphicsScreenText.h"
#include "displays/terminal/PictureScaling.h"
#include "machine/Cp437.h"

namespace nimbra {
namespace {

// The block character of each set of quadrants shown in the foreground: bit 0 the
// upper left, 1 the upper right, 2 the lower left, 3 the lower right.
constexpr std::array<char32_t, 16> kQuadrantBlocks = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588',
};

// The quadrant sharing a row with each quadrant, then the one sharing its column.
constexpr std::array<int, 4> kRowNeighbour = {1, 0, 3, 2};
constexpr std::array<int, 4> kColumnNeighbour = {2, 3, 0, 1};

// Colour before black, then the colour of more quadrants, then the lower number.
bool shownBefore(int colour, int count, int other, int otherCount) {
    if ((colour == 0) != (other == 0)) return other == 0;
    if (count != otherCount) return count > otherCount;
    return colour < other;
}

TerminalCell cellOf(std::array<int, 4> quadrants) {
    std::array<int, 16> counts{};
    for (int colour : quadrants) ++counts[colour];
    int first = -1, second = -1;
    for (int colour = 0; colour < 16; ++colour) {
        if (counts[colour] == 0) continue;
        if (first < 0 || shownBefore(colour, counts[colour], first, counts[first])) {
            second = first;
            first = colour;
        } else if (second < 0 || shownBefore(colour, counts[colour], second, counts[second])) {
            second = colour;
        }
    }
    if (second < 0) return TerminalCell{U' ', first, first, false};
    // A quadrant of a third colour takes the colour beside it, so lines meeting in a
    // cell both go on.
    std::array<int, 4> shown = quadrants;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        if (quadrants[quadrant] == first || quadrants[quadrant] == second) continue;
        int beside = quadrants[kRowNeighbour[quadrant]], below = quadrants[kColumnNeighbour[quadrant]];
        shown[quadrant] = beside == first || beside == second ? beside : below == first || below == second ? below : first;
    }
    // Black behind: a font whose blocks leave a seam shows it in black, not in the
    // colour of a line.
    int foreground = first == 0 ? second : second == 0 ? first : second;
    int background = foreground == first ? second : first;
    int mask = 0;
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        if (shown[quadrant] == foreground) mask |= 1 << quadrant;
    return TerminalCell{kQuadrantBlocks[mask], foreground, background, false};
}

}  // namespace

int quadrantScale(int columns, int rows) {
    return std::max(1, std::min(columns / kGraphicsTextColumns, rows / kGraphicsTextRows));
}

void composeQuadrantFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame) {
    frame.cells.assign(frame.cells.size(), TerminalCell{U' ', borderColour, borderColour, false});
    int scale = quadrantScale(frame.columns, frame.rows);
    int columns = kGraphicsTextColumns * scale, rows = kGraphicsTextRows * scale;
    int top = (frame.rows - rows) / 2, left = (frame.columns - columns) / 2;
    int across = columns * 2;
    std::vector<std::uint8_t> pixels = scalePicture(screen, across, rows * 2);
    ScreenTextCells text = textShownOn(screen);
    for (int row = 0; row < rows && top + row < frame.rows; ++row) {
        for (int column = 0; column < columns && left + column < frame.columns; ++column) {
            TerminalCell& cell = frame.at(top + row, left + column);
            // A printed character stands in the first cell of the middle row of the
            // cells its text cell covers, the others blank behind it.
            if (std::optional<PrintedCharacter> printed = shownCharacter(text, row / scale + 1, column / scale + 1)) {
                bool first = row % scale == (scale - 1) / 2 && column % scale == 0;
                cell = TerminalCell{first ? cp437ToUnicode(printed->code) : U' ', printed->colour, 0, false};
                continue;
            }
            std::size_t upper = static_cast<std::size_t>(row * 2 * across + column * 2);
            std::size_t lower = upper + static_cast<std::size_t>(across);
            cell = cellOf({pixels[upper] & 15, pixels[upper + 1] & 15, pixels[lower] & 15, pixels[lower + 1] & 15});
        }
    }
}

}  // namespace nimbra
