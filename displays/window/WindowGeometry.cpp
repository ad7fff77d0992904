/*
 * Integer arithmetic that fits the picture into a window and turns window points into mouse
 * positions. Points are measured against the rectangle from pictureRect, so it must belong to the
 * window's current size. No state is kept between calls.
 */
#include "displays/window/WindowGeometry.h"

#include <algorithm>

#include "machine/MouseDriver.h"
#include "machine/TextScreen.h"

namespace nimbra {

namespace {
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
constexpr int kLargestStartFactor = 2;

// The cell (0-based) that `offset` pixels into a `length`-pixel picture falls in.
int cellAt(int offset, int length, int cells) {
    if (length <= 0) return 0;
    // An offset equal to the length gives `cells`, one too many, which the clamp takes back to the
    // last cell.
    long long cell = static_cast<long long>(offset) * cells / length;
    if (offset < 0) cell = 0;
    return static_cast<int>(std::clamp<long long>(cell, 0, cells - 1));
}
}  // namespace

PictureRect pictureRect(int windowWidth, int windowHeight) {
    windowWidth = std::max(windowWidth, 0);
    windowHeight = std::max(windowHeight, 0);
    PictureRect picture;
    // Cross-multiplying compares the aspects without rounding: 1000 x 600 gives 3000 against 2400,
    // so the height limits and the picture is 800 x 600 at x = 100.
    if (static_cast<long long>(windowWidth) * kAspectHeight <= static_cast<long long>(windowHeight) * kAspectWidth) {
        picture.width = windowWidth;
        picture.height = windowWidth * kAspectHeight / kAspectWidth;
    } else {
        picture.height = windowHeight;
        picture.width = windowHeight * kAspectWidth / kAspectHeight;
    }
    picture.x = (windowWidth - picture.width) / 2;
    picture.y = (windowHeight - picture.height) / 2;
    return picture;
}

WindowSize startWindowSize(int desktopWidth, int desktopHeight) {
    // Whole division drops partial fits: 1366 x 768 gives 2 and 1, so the factor is 1.
    int factor = std::min({kLargestStartFactor, desktopWidth / kBaseWidth, desktopHeight / kBaseHeight});
    factor = std::max(factor, 1);
    return {kBaseWidth * factor, kBaseHeight * factor};
}

DriverPoint driverPointAt(const PictureRect& picture, int windowX, int windowY) {
    int column = cellAt(windowX - picture.x, picture.width, kTextColumns);
    int row = cellAt(windowY - picture.y, picture.height, kTextRows);
    return {column * kMouseUnitsPerCell, row * kMouseUnitsPerCell};
}

}  // namespace nimbra
