// The text of the graphics screen: characters printed into its 80 x 25 cells, and the
// record of what each cell holds.
#include <algorithm>
#include <vector>

#include "machine/Font.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

namespace {

bool insideTextGrid(int row, int column) {
    return row >= 1 && row <= kGraphicsTextRows && column >= 1 && column <= kGraphicsTextColumns;
}

std::size_t textCellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kGraphicsTextColumns + (column - 1));
}

bool singleRowGlyph(const Glyph& glyph) {
    return std::count_if(glyph.begin(), glyph.end(), [](std::uint8_t line) { return line != 0; }) == 1;
}

// The colour of pixel `bit` of glyph line `line` printed in `ink` on black.
std::uint8_t glyphPixel(const Glyph& glyph, int line, int bit, std::uint8_t ink) {
    return (glyph[line] & (0x80 >> bit)) ? ink : 0;
}

}  // namespace

void GraphicsScreen::drawCharacter(int row, int column, std::uint8_t code, int colour) {
    if (!insideTextGrid(row, column)) {
        return;
    }
    const Glyph& glyph = glyphFor(code);
    std::uint8_t ink = colourNumber(colour);
    int top = (row - 1) * kGlyphHeight, left = (column - 1) * kGlyphWidth;
    for (int line = 0; line < kGlyphHeight; ++line) {
        std::uint8_t* target = &pixels_[static_cast<std::size_t>(top + line) * kGraphicsWidth + left];
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            target[bit] = glyphPixel(glyph, line, bit, ink);
        }
    }
    printed_[textCellIndex(row, column)] = PrintedCharacter{code, ink};
    ++version_;
}

// Comparing the pixels with the glyph keeps the record right whatever drew over the
// cell since, without every drawing operation having to know about text.
std::optional<PrintedCharacter> GraphicsScreen::printedCharacter(int row, int column) const {
    if (!insideTextGrid(row, column)) {
        return std::nullopt;
    }
    if (textToRead_) {
        readLoadedText();
    }
    const std::optional<PrintedCharacter>& printed = printed_[textCellIndex(row, column)];
    if (!printed || !showsCharacter(row, column, *printed)) {
        return std::nullopt;
    }
    return printed;
}

bool GraphicsScreen::showsCharacter(int row, int column, PrintedCharacter character) const {
    const Glyph& glyph = glyphFor(character.code);
    auto ink = static_cast<std::uint8_t>(character.colour);
    int top = (row - 1) * kGlyphHeight, left = (column - 1) * kGlyphWidth;
    for (int line = 0; line < kGlyphHeight; ++line) {
        const std::uint8_t* shown = &pixels_[static_cast<std::size_t>(top + line) * kGraphicsWidth + left];
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            if (shown[bit] != glyphPixel(glyph, line, bit, ink)) {
                return false;
            }
        }
    }
    return true;
}

// The character whose glyph the cell's pixels are, in one colour on black; none for a
// cell of black, of more than one colour, or of a shape no glyph has.
std::optional<PrintedCharacter> GraphicsScreen::characterShownIn(int row, int column) const {
    Glyph shape{};
    std::uint8_t ink = 0;
    int top = (row - 1) * kGlyphHeight, left = (column - 1) * kGlyphWidth;
    for (int line = 0; line < kGlyphHeight; ++line) {
        const std::uint8_t* shown = &pixels_[static_cast<std::size_t>(top + line) * kGraphicsWidth + left];
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            if (shown[bit] == 0) {
                continue;
            }
            if (ink != 0 && shown[bit] != ink) {
                return std::nullopt;
            }
            ink = shown[bit];
            shape[line] = static_cast<std::uint8_t>(shape[line] | (0x80 >> bit));
        }
    }
    std::optional<std::uint8_t> code = characterOfGlyph(shape);
    if (ink == 0 || !code) {
        return std::nullopt;
    }
    return PrintedCharacter{*code, ink};
}

// Done when the text is first asked for, so that loading a picture costs no more when
// no display wants its text. A glyph of a single row of pixels ("-", "_") is what a
// picture's lines make too: it counts as text only beside other text of its colour.
void GraphicsScreen::readLoadedText() const {
    textToRead_ = false;
    std::vector<bool> lineShaped(printed_.size(), false);
    for (int row = 1; row <= kGraphicsTextRows; ++row) {
        for (int column = 1; column <= kGraphicsTextColumns; ++column) {
            std::size_t index = textCellIndex(row, column);
            std::optional<PrintedCharacter>& printed = printed_[index];
            if (printed && showsCharacter(row, column, *printed)) {
                continue;
            }
            printed = characterShownIn(row, column);
            lineShaped[index] = printed && singleRowGlyph(glyphFor(printed->code));
        }
    }
    auto textBeside = [&](std::size_t index, int column, int step) {
        int neighbour = column + step;
        if (neighbour < 1 || neighbour > kGraphicsTextColumns) {
            return false;
        }
        std::size_t other = static_cast<std::size_t>(static_cast<int>(index) + step);
        return printed_[other] && !lineShaped[other] && printed_[other]->colour == printed_[index]->colour;
    };
    for (int row = 1; row <= kGraphicsTextRows; ++row) {
        for (int column = 1; column <= kGraphicsTextColumns; ++column) {
            std::size_t index = textCellIndex(row, column);
            if (lineShaped[index] && !textBeside(index, column, -1) && !textBeside(index, column, 1)) {
                printed_[index].reset();
            }
        }
    }
}

}  // namespace nimbra
