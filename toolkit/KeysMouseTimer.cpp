/*
 * Passes keyboard, timer and mouse requests to the `Machine`, which holds the state; nothing is
 * kept here between calls. The mouse readings refresh the mouse before they look at it. The two
 * limit checks do not refresh, so they answer for the last reading and belong after it.
 */
#include "toolkit/KeysMouseTimer.h"

#include <algorithm>

namespace nimbra {

void flushKeyboard(Machine& machine) { machine.flushKeyboard(); }

bool keyAvailable(Machine& machine) { return machine.keyAvailable(); }

ConsoleKey readConsoleKey(Machine& machine) {
    std::optional<KeyEvent> key = machine.takeKey();
    // An empty queue gives count 0; test the count, not the key, to tell whether one was waiting.
    if (!key) return {};
    return {key->code, key->extended ? 2 : 1};
}

// A wait of 0 goes to the machine too, so that a display recording the program's waits
// sees every one of them.
void waitTicks(Machine& machine, int ticks) { machine.waitTicks(static_cast<std::uint64_t>(std::max(ticks, 0))); }

// 3 seconds become 54 ticks; a negative number ends as a wait of 0 in `waitTicks`.
void waitSeconds(Machine& machine, int seconds) { waitTicks(machine, seconds * kTicksPerSecond); }

int resetMouse(Machine& machine) { return machine.mouse.reset(); }

void showMousePointer(Machine& machine) { machine.mouse.showPointer(); }

void hideMousePointer(Machine& machine) { machine.mouse.hidePointer(); }

// The readings first take in what the display has delivered meanwhile.
void getMousePosition(Machine& machine, int& x, int& y) {
    machine.refreshMouse();
    x = machine.mouse.x();
    y = machine.mouse.y();
}

void setMousePosition(Machine& machine, int x, int y) { machine.mouse.setPosition(x, y); }

void setMouseLimits(Machine& machine, int minX, int minY, int maxX, int maxY) {
    machine.mouse.setLimits(minX, minY, maxX, maxY);
}

int getMouseWheel(Machine& machine) {
    machine.refreshMouse();
    return machine.mouse.takeWheelNotches();
}

void getMousePresses(Machine& machine, int& left, int& right) {
    machine.refreshMouse();
    // One take serves both buttons, because taking starts the counts afresh.
    MousePresses presses = machine.mouse.takePresses();
    left = presses.left;
    right = presses.right;
}

void getMouseButtons(Machine& machine, bool& leftDown, bool& rightDown) {
    machine.refreshMouse();
    // Held state only: a click pressed and released between two readings shows up in
    // `getMousePresses` instead.
    leftDown = machine.mouse.buttonDown(MouseButton::left);
    rightDown = machine.mouse.buttonDown(MouseButton::right);
}

bool mousePointerWithinLimits(Machine& machine) { return machine.mouse.pointerWithinLimits(); }

bool mousePressedWithinLimits(Machine& machine, MouseButton button) {
    return machine.mouse.pressedWithinLimits(button);
}

}  // namespace nimbra
