#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/GraphicsScreen.h"
#include "machine/Keyboard.h"
#include "machine/MouseDriver.h"
#include "machine/TextScreen.h"

namespace nimbra {

enum class ScreenMode { text, graphics };

// What a display shows: the machine's visible screen. The references stay valid for
// the machine's whole life, so a display may keep the last view it was given.
struct ScreenView {
    ScreenMode mode = ScreenMode::text;
    const TextScreen* text = nullptr;          // page 0 is shown
    const GraphicsScreen* graphics = nullptr;
    int borderColour = 0;
    bool cursorVisible = false;                 // only while a line is typed
    int cursorRow = 1;
    int cursorColumn = 1;
    bool mousePointerShown = false;
    int mouseX = 0;                              // driver units
    int mouseY = 0;
};

// Where a display delivers what the person does.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void keyTyped(KeyEvent key) = 0;
    virtual void mouseMoved(int x, int y) = 0;  // driver units
    virtual void mouseButton(MouseButton button, bool down) = 0;
    // The wheel turned by `notches`: towards the person (down) positive, away negative.
    virtual void mouseWheel(int notches) = 0;
    // Time jumped forward (a headless display's script waited): run what ticks drive.
    virtual void ticksPassed() = 0;
    // The window was closed or the terminal hung up: the program is to end now.
    virtual void closeRequested() = 0;
};

// A display shows the machine's screen, feeds it input, tells the time and plays
// sound. All behaviour lives in the machine; the machine calls these in this way:
// `show` before every wait and poll; `pollInput` whenever the program reads the
// mouse or looks at the keyboard; `awaitInput` when the program looks for a key and
// the buffer is empty; `timedWaitStarted`, then `sleepUntil`, for every timed wait;
// `runProgram` for an external program.
class Display {
public:
    virtual ~Display() = default;

    virtual void show(const ScreenView& view) = 0;

    // Ticks (18.2 a second) since the display started; virtual in headless runs.
    virtual std::uint64_t ticks() const = 0;

    // Delivers input that has already arrived; never blocks.
    virtual void pollInput(InputSink& sink) = 0;
    // The program wants a key and none is waiting: deliver input, waiting for it at most
    // until tick `untilTick`. A headless display takes its next script steps here.
    virtual void awaitInput(InputSink& sink, std::uint64_t untilTick) = 0;
    // Time passes until tick `untilTick`; input arriving meanwhile is delivered.
    virtual void sleepUntil(InputSink& sink, std::uint64_t untilTick) = 0;
    // A short pause that only slows the display down (free in headless runs).
    virtual void pause(int milliseconds) = 0;
    // A timed wait that looks at no key begins: a delay of `ticks`, a pause, or a screen
    // held while the program works (0 ticks). Called after `show` has given the screen
    // the wait holds, before the wait's `sleepUntil` or `pause`. Only a display that
    // records screens acts on it.
    virtual void timedWaitStarted(std::uint64_t ticks) { static_cast<void>(ticks); }

    virtual void beep() = 0;
    virtual void tone(int frequencyHz, int durationTicks) = 0;
    virtual void lockFlagsChanged(std::uint8_t flags) = 0;

    // Runs an external program in `directory`, the display stepping aside while it runs;
    // returns its exit status (the programs ignore it).
    virtual int runProgram(const std::vector<std::string>& argv, const std::string& directory) = 0;

    // The program ends with `status`; called once, last.
    virtual void programEnded(int status) = 0;
};

}  // namespace nimbra
