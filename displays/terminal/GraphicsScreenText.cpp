/*
 * Works out which characters can be read on the graphics screen, cell by cell. A character
 * recorded as printed counts while its pixels are still intact; failing that, and only if
 * planesWritten says so, the cell's pixels are matched against the font. A last pass removes
 * matches that are more likely strokes of a picture. The result is a row-by-row list, which
 * shownCharacter looks up by 1-based row and column.
 */
#include "displays/terminal/GraphicsScreenText.h"

#include <algorithm>

#include "machine/Font.h"

namespace nimbra {

namespace {

bool insideTextGrid(int row, int column) {
    return row >= 1 && row <= kGraphicsTextRows && column >= 1 && column <= kGraphicsTextColumns;
}

std::size_t textCellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kGraphicsTextColumns + (column - 1));
}

// A glyph with ink in exactly one line looks the same as a piece of a horizontal stroke, so such a
// match needs the further test in dropLoneLines.
bool singleRowGlyph(const Glyph& glyph) {
    return std::count_if(glyph.begin(), glyph.end(), [](std::uint8_t line) { return line != 0; }) == 1;
}

// The colour of pixel `bit` of glyph line `line` printed in `ink` on black.
std::uint8_t glyphPixel(const Glyph& glyph, int line, int bit, std::uint8_t ink) {
    return (glyph[line] & (0x80 >> bit)) ? ink : 0;
}

// Points at the first of kGlyphWidth pixels, one byte each. The cell must lie in the text grid:
// row 2, column 3 starts kGlyphHeight lines down and 2 * kGlyphWidth pixels in.
const std::uint8_t* cellLine(const GraphicsScreen& screen, int row, int column, int line) {
    int top = (row - 1) * kGlyphHeight, left = (column - 1) * kGlyphWidth;
    return &screen.pixels()[static_cast<std::size_t>(top + line) * kGraphicsWidth + left];
}

bool showsCharacter(const GraphicsScreen& screen, int row, int column, PrintedCharacter character) {
    const Glyph& glyph = glyphFor(character.code);
    auto ink = static_cast<std::uint8_t>(character.colour);
    for (int line = 0; line < kGlyphHeight; ++line) {
        const std::uint8_t* shown = cellLine(screen, row, column, line);
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            // Black pixels are compared too, so a line drawn across the character or a change of
            // its colour makes the cell fail.
            if (shown[bit] != glyphPixel(glyph, line, bit, ink)) return false;
        }
    }
    return true;
}

// The character whose glyph the cell's pixels are, in one colour on black; none for a
// cell of black, of more than one colour, or of a shape no glyph has.
std::optional<PrintedCharacter> characterShownIn(const GraphicsScreen& screen, int row, int column) {
    Glyph shape{};
    std::uint8_t ink = 0;
    for (int line = 0; line < kGlyphHeight; ++line) {
        const std::uint8_t* shown = cellLine(screen, row, column, line);
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
            if (shown[bit] == 0) continue;
            if (ink != 0 && shown[bit] != ink) return std::nullopt;
            ink = shown[bit];
            shape[line] = static_cast<std::uint8_t>(shape[line] | (0x80 >> bit));
        }
    }
    std::optional<std::uint8_t> code = characterOfGlyph(shape);
    // A black cell leaves ink at 0 and is refused even if the font has an empty glyph, so bare
    // background is not read as spaces.
    if (ink == 0 || !code) return std::nullopt;
    return PrintedCharacter{*code, ink};
}

// Drops the single-row glyphs read from a picture that stand beside no other text of
// their colour: those are the picture's lines.
void dropLoneLines(ScreenTextCells& text, const std::vector<bool>& lineShaped) {
    auto textBeside = [&](std::size_t index, int column, int step) {
        int neighbour = column + step;
        // Without this bound, the cell after the last column would be the first one of the next
        // row.
        if (neighbour < 1 || neighbour > kGraphicsTextColumns) return false;
        std::size_t other = static_cast<std::size_t>(static_cast<int>(index) + step);
        // Another line-shaped match is no support, so a row of them standing alone is dropped
        // entirely. It also makes the order of removal irrelevant, since the cells removed never
        // count as neighbours.
        return text[other] && !lineShaped[other] && text[other]->colour == text[index]->colour;
    };
    for (int row = 1; row <= kGraphicsTextRows; ++row) {
        for (int column = 1; column <= kGraphicsTextColumns; ++column) {
            std::size_t index = textCellIndex(row, column);
            if (lineShaped[index] && !textBeside(index, column, -1) && !textBeside(index, column, 1))
                text[index].reset();
        }
    }
}

}  // namespace

ScreenTextCells textShownOn(const GraphicsScreen& screen) {
    ScreenTextCells text(static_cast<std::size_t>(kGraphicsTextRows) * kGraphicsTextColumns);
    std::vector<bool> lineShaped(text.size(), false);
    for (int row = 1; row <= kGraphicsTextRows; ++row) {
        for (int column = 1; column <= kGraphicsTextColumns; ++column) {
            std::size_t index = textCellIndex(row, column);
            std::optional<PrintedCharacter> printed = screen.lastPrinted(row, column);
            // A printed character found intact is never marked line-shaped, so a printed dash
            // stays even when it stands alone.
            if (printed && showsCharacter(screen, row, column, *printed)) {
                text[index] = printed;
            } else if (screen.planesWritten()) {
                text[index] = characterShownIn(screen, row, column);
                lineShaped[index] = text[index] && singleRowGlyph(glyphFor(text[index]->code));
            }
        }
    }
    if (screen.planesWritten()) dropLoneLines(text, lineShaped);
    return text;
}

// Gives nothing for a place off the grid as well as for a cell without text; `text` must be a full
// grid as textShownOn returns it.
std::optional<PrintedCharacter> shownCharacter(const ScreenTextCells& text, int row, int column) {
    if (!insideTextGrid(row, column)) return std::nullopt;
    return text[textCellIndex(row, column)];
}

}  // namespace nimbra
