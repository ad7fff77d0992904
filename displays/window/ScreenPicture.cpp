/*
 * Paints the machine's screen as one colour number per pixel. In text mode drawText goes through
 * the cells, works out each one's colours from its attribute, the mouse pointer and the blink
 * phase, and has drawCell paint the glyph; the cursor comes last because it lies over its cell. In
 * graphics mode the pixels are copied with only their low four bits. The BlinkUse returned tells
 * the caller which kinds of blinking the picture holds, and so which phase changes call for a new
 * drawing.
 */
#include "displays/window/ScreenPicture.h"

#include <algorithm>

#include "machine/Font.h"

namespace nimbra {

namespace {

constexpr std::uint8_t kBlinkBit = 0x80;
// The mouse driver's text pointer shows its cell with both colours inverted.
constexpr std::uint8_t kPointerInversion = 0x77;
// The underline cursor covers these lines of the 14-line cell, as the adapter's default.
constexpr int kCursorFirstLine = 11;
// Inclusive, so the cursor is two lines high.
constexpr int kCursorLastLine = 12;

struct CellColours {
    std::uint8_t foreground;
    std::uint8_t background;
};

// Rows and columns count from 0 here, unlike those of shownCell. The top bit of each glyph line is
// its leftmost pixel.
void drawCell(int row, int column, std::uint8_t code, CellColours colours, std::span<std::uint8_t> picture) {
    const Glyph& glyph = glyphFor(code);
    for (int line = 0; line < kGlyphHeight; ++line) {
        std::uint8_t* out = &picture[(row * kGlyphHeight + line) * kGraphicsWidth + column * kGlyphWidth];
        for (int x = 0; x < kGlyphWidth; ++x)
            out[x] = (glyph[line] & (0x80 >> x)) ? colours.foreground : colours.background;
    }
}

void drawCursor(int row, int column, std::uint8_t colour, std::span<std::uint8_t> picture) {
    for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
        std::uint8_t* out = &picture[(row * kGlyphHeight + line) * kGraphicsWidth + column * kGlyphWidth];
        std::fill_n(out, kGlyphWidth, colour);
    }
}

BlinkUse drawText(const ScreenView& view, BlinkPhase phase, std::span<std::uint8_t> picture) {
    BlinkUse use;
    int pointerRow = std::clamp(view.mouseY / kMouseUnitsPerCell, 0, kTextRows - 1);
    int pointerColumn = std::clamp(view.mouseX / kMouseUnitsPerCell, 0, kTextColumns - 1);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            ScreenCell cell = view.text->shownCell(row + 1, column + 1);
            // The pointer's inversion is applied before the colours are split. It leaves bits 3
            // and 7 alone, so brightness and blinking stay: 0x1F becomes 0x68, colour 8 on colour
            // 6.
            std::uint8_t attribute = cellAttribute(cell);
            if (view.mousePointerShown && row == pointerRow && column == pointerColumn)
                attribute ^= kPointerInversion;
            // The background has only three bits, because the top bit means blinking.
            CellColours colours{static_cast<std::uint8_t>(attribute & 0x0F),
                                static_cast<std::uint8_t>((attribute >> 4) & 0x07)};
            if (attribute & kBlinkBit) {
                // Noted in either phase; otherwise a picture drawn with its characters visible
                // would not be redrawn to hide them.
                use.characters = true;
                if (!phase.charactersOn) colours.foreground = colours.background;
            }
            drawCell(row, column, cellCharacter(cell), colours, picture);
        }
    }
    if (view.cursorVisible) {
        use.cursor = true;
        int row = std::clamp(view.cursorRow, 1, kTextRows) - 1;
        int column = std::clamp(view.cursorColumn, 1, kTextColumns) - 1;
        // The cursor takes the foreground of the cell's stored attribute, so neither the pointer's
        // inversion nor a hidden blinking character changes its colour.
        if (phase.cursorOn) drawCursor(row, column, cellAttribute(view.text->shownCell(row + 1, column + 1)) & 0x0F, picture);
    }
    return use;
}

}  // namespace

BlinkUse drawScreenPicture(const ScreenView& view, BlinkPhase phase, std::span<std::uint8_t> picture) {
    if (view.mode == ScreenMode::text) return drawText(view, phase, picture);
    const std::vector<std::uint8_t>& pixels = view.graphics->pixels();
    // The graphics screen must hold at least kPicturePixels pixels, as the count is fixed.
    std::transform(pixels.begin(), pixels.begin() + kPicturePixels, picture.begin(),
                   [](std::uint8_t colour) { return static_cast<std::uint8_t>(colour & 0x0F); });
    return {};
}

}  // namespace nimbra
