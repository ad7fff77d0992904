#pragma once

#include <array>
#include <cstdint>

namespace nimbra {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kShownCells = kTextRows * kTextColumns;
inline constexpr int kPageCells = 2048;
inline constexpr int kTextPages = 8;

// One cell of the text screen: the character (code page 437) in the low byte,
// the attribute in the high byte (bits 0-3 foreground, 4-6 background, 7 blink).
using ScreenCell = std::uint16_t;

inline constexpr ScreenCell makeCell(std::uint8_t character, std::uint8_t attribute) {
    return static_cast<ScreenCell>(character | (attribute << 8));
}
inline constexpr std::uint8_t cellCharacter(ScreenCell cell) { return static_cast<std::uint8_t>(cell & 0xFF); }
inline constexpr std::uint8_t cellAttribute(ScreenCell cell) { return static_cast<std::uint8_t>(cell >> 8); }

// The text display memory: eight pages of 2048 cells, page 0 shown as 80 x 25.
// Cells are addressed by number, (row - 1) * 80 + (column - 1); nothing here knows
// a cursor. Every change bumps `version` so that displays can skip unchanged frames.
class TextScreen {
public:
    TextScreen();

    ScreenCell cell(int page, int index) const { return pages_[page][index]; }
    ScreenCell shownCell(int row, int column) const {
        return pages_[0][(row - 1) * kTextColumns + (column - 1)];
    }
    void setCell(int page, int index, ScreenCell value);

    // Fills the shown 2000 cells of a page with one cell value.
    void fill(int page, ScreenCell value);
    // Moves rows 2-25 of page 0 up one row and blanks row 25 in `attribute`.
    void scrollUp(std::uint8_t attribute);

    std::uint64_t version() const { return version_; }

private:
    std::array<std::array<ScreenCell, kPageCells>, kTextPages> pages_{};
    std::uint64_t version_ = 0;
};

}  // namespace nimbra
