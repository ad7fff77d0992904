#pragma once

#include "machine/Machine.h"

namespace nimbra {

inline constexpr int kTicksPerSecond = 18;

// Keyboard.
void flushKeyboard(Machine& machine);
bool keyAvailable(Machine& machine);

// A key as `readConsoleKey` gives it: count 0 when none was waiting, 1 for an ordinary
// key (its character code), 2 for an extended key (its scan code).
struct ConsoleKey {
    int key = 0;
    int count = 0;
};
ConsoleKey readConsoleKey(Machine& machine);

// Timer waits; both return at once for 0.
void waitTicks(Machine& machine, int ticks);
void waitSeconds(Machine& machine, int seconds);  // 18 ticks a second
// Seconds a refusal message stays on the screen.
inline constexpr int kMsgWait = 2;

// Mouse, in driver units (8 per text cell).
int resetMouse(Machine& machine);  // number of buttons, 0 without a mouse
void showMousePointer(Machine& machine);
void hideMousePointer(Machine& machine);
void getMousePosition(Machine& machine, int& x, int& y);
void setMousePosition(Machine& machine, int x, int y);
void setMouseLimits(Machine& machine, int minX, int minY, int maxX, int maxY);
void getMousePresses(Machine& machine, int& left, int& right);  // presses since the last reading
void getMouseButtons(Machine& machine, bool& leftDown, bool& rightDown);
// The notches the wheel turned since the last reading: towards the person (down)
// positive, away negative.
int getMouseWheel(Machine& machine);
// The person's own pointer is free to leave the limits the driver's pointer keeps to:
// whether it was within them at the last reading above, and whether it was when
// `button` was last pressed.
bool mousePointerWithinLimits(Machine& machine);
bool mousePressedWithinLimits(Machine& machine, MouseButton button);

}  // namespace nimbra
