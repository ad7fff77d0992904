#include "machine/MouseDriver.h"

#include <algorithm>

namespace nimbra {

int MouseDriver::reset() {
    if (!attached_) return 0;
    minX_ = 0;
    minY_ = 0;
    maxX_ = kMouseMaxX;
    maxY_ = kMouseMaxY;
    x_ = (kMouseMaxX + 1) / 2;
    y_ = (kMouseMaxY + 1) / 2;
    showCount_ = 0;
    presses_ = {};
    wheelNotches_ = 0;
    return 2;
}

// The pointer shows when the shows outnumber the hides, as the old driver counted them.
void MouseDriver::showPointer() { showCount_ = std::min(showCount_ + 1, 1); }
void MouseDriver::hidePointer() { --showCount_; }

void MouseDriver::setPosition(int x, int y) {
    x_ = x;
    y_ = y;
    clampToLimits();
}

void MouseDriver::setLimits(int minX, int minY, int maxX, int maxY) {
    minX_ = std::min(minX, maxX);
    maxX_ = std::max(minX, maxX);
    minY_ = std::min(minY, maxY);
    maxY_ = std::max(minY, maxY);
    clampToLimits();
}

MousePresses MouseDriver::takePresses() {
    MousePresses presses{presses_[0], presses_[1]};
    presses_ = {};
    return presses;
}

int MouseDriver::takeWheelNotches() {
    int notches = wheelNotches_;
    wheelNotches_ = 0;
    return notches;
}

void MouseDriver::turnWheel(int notches) {
    if (attached_) wheelNotches_ += notches;
}

bool MouseDriver::pointerWithinLimits() const { return !person_ || withinLimits(*person_); }

// Only a move counts: a report of the place the person's pointer already was (the
// release half of a click, a repeated report) leaves the driver's pointer where the
// program put it, so a menu that opens under a resting pointer keeps its bar.
void MouseDriver::movePointer(int x, int y) {
    bool moved = !person_ || person_->x != x || person_->y != y;
    person_ = Point{x, y};
    if (!moved || !withinLimits(*person_)) return;
    x_ = x;
    y_ = y;
}

// A press acts where the person points: the driver's pointer, placed elsewhere by the
// program since the person last moved, comes back under the person's pointer first.
void MouseDriver::pressButton(MouseButton button) {
    if (person_ && withinLimits(*person_)) {
        x_ = person_->x;
        y_ = person_->y;
    }
    if (!down_[index(button)]) {
        ++presses_[index(button)];
        pressedWithin_[index(button)] = pointerWithinLimits();
    }
    down_[index(button)] = true;
}

void MouseDriver::releaseButton(MouseButton button) { down_[index(button)] = false; }

bool MouseDriver::withinLimits(Point point) const {
    return point.x >= minX_ && point.x <= maxX_ && point.y >= minY_ && point.y <= maxY_;
}

void MouseDriver::clampToLimits() {
    x_ = std::clamp(x_, minX_, maxX_);
    y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace nimbra
