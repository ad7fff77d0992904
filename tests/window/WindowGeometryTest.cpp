#include <gtest/gtest.h>

#include "displays/window/WindowGeometry.h"

namespace nimbra {
namespace {

struct PictureCase {
    int windowWidth, windowHeight;
    PictureRect expected;
};

TEST(PictureRect, LargestFourByThreeCentredInTheWindow) {
    const PictureCase cases[] = {
        {640, 480, {0, 0, 640, 480}},       // exactly 4:3
        {1280, 960, {0, 0, 1280, 960}},
        {1000, 600, {100, 0, 800, 600}},    // wide: bars left and right
        {800, 1000, {0, 200, 800, 600}},    // tall: bars above and below
        {641, 480, {0, 0, 640, 480}},       // an odd pixel left over goes right
        {321, 241, {0, 0, 321, 240}},       // height rounded down, never past the window
        {0, 0, {0, 0, 0, 0}},
    };
    for (const PictureCase& c : cases)
        EXPECT_EQ(pictureRect(c.windowWidth, c.windowHeight), c.expected)
            << "window " << c.windowWidth << " x " << c.windowHeight;
}

struct StartCase {
    int desktopWidth, desktopHeight;
    WindowSize expected;
};

TEST(StartWindowSize, LargestWholeFactorUpToTwo) {
    const StartCase cases[] = {
        {1280, 1024, {1280, 960}},
        {1920, 1080, {1280, 960}},   // 1080 holds 480 twice
        {3840, 2160, {1280, 960}},   // never more than twice
        {1279, 1024, {640, 480}},
        {1366, 768, {640, 480}},
        {800, 400, {640, 480}},      // too small for even one: the base size
        {0, 0, {640, 480}},          // desktop unknown
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(startWindowSize(c.desktopWidth, c.desktopHeight), c.expected)
            << "desktop " << c.desktopWidth << " x " << c.desktopHeight;
}

struct PointCase {
    int windowX, windowY;
    DriverPoint expected;
};

TEST(DriverPointAt, CellUnderThePointerInDriverUnits) {
    // A 1000 x 600 window: the picture is 800 x 600 from x = 100, so a cell is 10 x 24.
    const PictureRect picture{100, 0, 800, 600};
    const PointCase cases[] = {
        {100, 0, {0, 0}},            // top-left corner of the picture
        {109, 23, {0, 0}},           // still the first cell
        {110, 24, {8, 8}},           // row 2, column 2
        {195, 108, {72, 32}},        // row 5, column 10
        {899, 599, {632, 192}},      // bottom-right cell: column 80, row 25
        {50, 300, {0, 96}},          // in the left border: the first column
        {950, 300, {632, 96}},       // in the right border: the last column
        {-5, -5, {0, 0}},            // dragged outside the window
        {2000, 2000, {632, 192}},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(driverPointAt(picture, c.windowX, c.windowY), c.expected)
            << "window point " << c.windowX << ", " << c.windowY;
}

TEST(DriverPointAt, EmptyPictureGivesTheFirstCell) {
    EXPECT_EQ(driverPointAt(PictureRect{0, 0, 0, 0}, 10, 10), (DriverPoint{0, 0}));
}

}  // namespace
}  // namespace nimbra
