#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace nimbra {

enum class MouseButton { left = 0, right = 1 };

// Mouse positions in driver units: a virtual 640 x 200 screen, 8 units per text cell.
inline constexpr int kMouseUnitsPerCell = 8;
inline constexpr int kMouseMaxX = 639;
inline constexpr int kMouseMaxY = 199;

struct MousePresses {
    int left = 0;
    int right = 0;
};

// The mouse driver: what the programs see of the mouse. Displays feed it with
// `movePointer`, `pressButton` and `releaseButton`; the programs use the rest.
//
// The driver's pointer, the one the programs read and place and the displays draw,
// stays inside the limits. The person's own pointer on a desktop or in a terminal is
// free, so the driver keeps it apart: when it moves within the limits the driver's
// pointer follows it; when it leaves them the driver's pointer stays where it was, and
// `pointerWithinLimits` tells the programs that the person points at nothing of theirs.
// A pointer that rests while the program places the driver's pointer (a menu opening on
// its first item) moves nothing until it moves; a press brings it back under the person's.
class MouseDriver {
public:
    explicit MouseDriver(bool attached = true) : attached_(attached) {}

    // Resets the driver: pointer hidden and centred, limits the whole screen, press
    // counts cleared. Returns the button count, 0 when no mouse is attached.
    int reset();
    void showPointer();
    void hidePointer();
    bool pointerShown() const { return showCount_ > 0; }
    int x() const { return x_; }
    int y() const { return y_; }
    void setPosition(int x, int y);
    void setLimits(int minX, int minY, int maxX, int maxY);
    MousePresses takePresses();
    // The notches the wheel turned since the last reading, towards the person (down)
    // positive; reading resets them.
    int takeWheelNotches();
    bool buttonDown(MouseButton button) const { return down_[index(button)]; }
    // Whether the person's pointer lies within the limits; true until a display has
    // reported where it is, the driver's pointer then standing for it.
    bool pointerWithinLimits() const;
    // Whether the last press of `button` was made with the pointer within the limits.
    bool pressedWithinLimits(MouseButton button) const { return pressedWithin_[index(button)]; }

    bool attached() const { return attached_; }
    // From the display: where the person's pointer is. A point off the 640 x 200
    // screen (beside the picture, out of the window) is over nothing; the place it
    // already was is no move.
    void movePointer(int x, int y);
    void pressButton(MouseButton button);
    void releaseButton(MouseButton button);
    void turnWheel(int notches);

private:
    struct Point {
        int x, y;
    };
    static int index(MouseButton button) { return static_cast<int>(button); }
    void clampToLimits();
    bool withinLimits(Point point) const;

    bool attached_;
    int x_ = 320, y_ = 100;
    int minX_ = 0, minY_ = 0, maxX_ = kMouseMaxX, maxY_ = kMouseMaxY;
    int showCount_ = 0;
    std::array<int, 2> presses_{};
    int wheelNotches_ = 0;
    std::array<bool, 2> down_{};
    std::array<bool, 2> pressedWithin_{};
    std::optional<Point> person_;  // the person's pointer, once a display has said
};

}  // namespace nimbra
