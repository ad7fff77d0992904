/*
 * Changes text memory cell by cell, by page or by row, counting each change in the version.
 */
#include "machine/TextScreen.h"

#include <algorithm>

namespace nimbra {

namespace {
constexpr ScreenCell kBlankCell = makeCell(' ', 0x07);
}

TextScreen::TextScreen() {
    for (auto& page : pages_) page.fill(kBlankCell);
}

void TextScreen::setCell(int page, int index, ScreenCell value) {
    // A page or index out of range is ignored and leaves the version alone.
    if (page < 0 || page >= kTextPages || index < 0 || index >= kPageCells) return;
    pages_[page][index] = value;
    ++version_;
}

void TextScreen::fill(int page, ScreenCell value) {
    // Cells 2000-2047 of the page keep their values.
    std::fill_n(pages_[page].begin(), kShownCells, value);
    ++version_;
}

void TextScreen::scrollUp(std::uint8_t attribute) {
    auto& shown = pages_[0];
    // Copying forwards is right for this overlap, because the target lies before the source.
    std::copy(shown.begin() + kTextColumns, shown.begin() + kShownCells, shown.begin());
    std::fill(shown.begin() + kShownCells - kTextColumns, shown.begin() + kShownCells, makeCell(' ', attribute));
    ++version_;
}

}  // namespace nimbra
