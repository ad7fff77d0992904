#include "HalfBlockFrame.h"

namespace nimbra {
namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

// The picture's place among the frame's half-block pixels.
struct PictureArea {
    int left, top, width, height;
};

PictureArea fitPicture(int pixelColumns, int pixelRows) {
    int width = pixelColumns, height = pixelColumns * 3 / 4;
    if (height > pixelRows) {
        height = pixelRows;
        width = pixelRows * 4 / 3;
    }
    return {(pixelColumns - width) / 2, (pixelRows - height) / 2, width, height};
}

int sample(const GraphicsScreen& screen, const PictureArea& area, int x, int y, int borderColour) {
    if (x < area.left || y < area.top || x >= area.left + area.width || y >= area.top + area.height) {
        return borderColour;
    }
    return screen.pixel((x - area.left) * kGraphicsWidth / area.width, (y - area.top) * kGraphicsHeight / area.height);
}

}  // namespace

void composeHalfBlockFrame(const GraphicsScreen& screen, int borderColour, TerminalFrame& frame) {
    PictureArea area = fitPicture(frame.columns, frame.rows * 2);
    for (int row = 0; row < frame.rows; ++row) {
        for (int column = 0; column < frame.columns; ++column) {
            int upper = sample(screen, area, column, row * 2, borderColour);
            int lower = sample(screen, area, column, row * 2 + 1, borderColour);
            frame.at(row, column) = upper == lower ? TerminalCell{U' ', upper, lower, false}
                                                   : TerminalCell{kUpperHalfBlock, upper, lower, false};
        }
    }
}

}  // namespace nimbra
