#pragma once

namespace nimbra {

// Where the 640 x 350 picture lies in the window: as large as fits at the 4:3 aspect
// of the monitors it was made for, centred, the border colour around it.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// A point of the mouse driver, in driver units.
struct DriverPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};

PictureRect pictureRect(int windowWidth, int windowHeight);

// The window's first size: 640 x 480 times the largest whole factor up to 2 that fits
// the desktop's usable area, 1 when even that does not fit.
WindowSize startWindowSize(int desktopWidth, int desktopHeight);

// The text cell under a window point as the mouse driver reports it: 8 units per cell,
// a point beside the picture taken to the nearest cell on its edge.
DriverPoint driverPointAt(const PictureRect& picture, int windowX, int windowY);

}  // namespace nimbra
