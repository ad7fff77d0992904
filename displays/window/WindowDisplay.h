#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "displays/window/Blinking.h"
#include "displays/window/PictureWindow.h"
#include "displays/window/SoundQueue.h"
#include "displays/window/WindowGeometry.h"
#include "displays/window/WindowModule.h"
#include "machine/Display.h"

namespace nimbra {

// The display in a desktop window: the machine's screen drawn in the window, keys and
// mouse from its events, real time, sound on the sound device.
class WindowDisplay : public Display {
public:
    WindowDisplay(std::unique_ptr<PictureWindow> window, OwnWindowRule opensOwnWindow);
    ~WindowDisplay() override;

    void show(const ScreenView& view) override;
    std::uint64_t ticks() const override;
    void pollInput(InputSink& sink) override;
    void awaitInput(InputSink& sink, std::uint64_t untilTick) override;
    void sleepUntil(InputSink& sink, std::uint64_t untilTick) override;
    void pause(int milliseconds) override;
    void beep() override;
    void tone(int frequencyHz, int durationTicks) override;
    void lockFlagsChanged(std::uint8_t flags) override;
    int runProgram(const std::vector<std::string>& argv, const std::string& directory) override;
    void programEnded(int status) override;

private:
    // What the picture on show was drawn from; another value means drawing again.
    struct ShownState {
        ScreenMode mode = ScreenMode::text;
        std::uint64_t version = 0;
        int borderColour = 0;
        bool cursorVisible = false;
        int cursorRow = 0;
        int cursorColumn = 0;
        bool pointerShown = false;
        int pointerColumn = 0;
        int pointerRow = 0;

        friend bool operator==(const ShownState&, const ShownState&) = default;
    };
    enum class Handled { nothing, input, close };

    static ShownState shownStateOf(const ScreenView& view);
    void draw(BlinkPhase phase);
    // Draws again when the window asked for it or a blink edge has passed.
    void refreshPicture(std::uint64_t nowMilliseconds);
    bool waitForEvent(SDL_Event& event, std::uint64_t deadlineMilliseconds);
    bool nextEvent(SDL_Event& event, std::uint64_t deadlineMilliseconds);
    Handled handle(const SDL_Event& event, InputSink& sink);
    void handleWindowEvent(const SDL_Event& event);
    Handled movePointer(int windowX, int windowY, InputSink& sink);
    void setAside(const SDL_Event& event);
    void serveWhileAway();
    void dropArrivedInput();
    void showNoTerminalNotice(const std::vector<std::string>& argv, const std::vector<std::string>& tried);

    std::unique_ptr<PictureWindow> window_;
    OwnWindowRule opensOwnWindow_;
    std::unique_ptr<SoundQueue> sound_;
    std::vector<std::uint8_t> picture_;
    ScreenView view_;
    bool viewGiven_ = false;
    ShownState shown_;
    BlinkUse blinkUse_;
    BlinkPhase drawnPhase_;
    bool drawNeeded_ = true;
    // Input that arrived during a pause, delivered at the next poll.
    std::deque<SDL_Event> held_;
    DriverPoint pointer_{-1, -1};
};

}  // namespace nimbra
