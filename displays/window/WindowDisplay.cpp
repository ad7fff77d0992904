#include "displays/window/WindowDisplay.h"

#include <algorithm>
#include <climits>

#include "displays/window/ExternalCommand.h"
#include "displays/window/KeyMapping.h"
#include "displays/window/ScreenPicture.h"
#include "displays/window/TerminalNotice.h"
#include "displays/window/TerminalWindowRun.h"
#include "machine/TimerTicks.h"

namespace nimbra {

namespace {
constexpr int kBeepHz = 800;
constexpr double kBeepSeconds = 0.25;
// While another program runs, the window is looked after in waits this long, so its end
// is noticed at most this late.
constexpr std::uint64_t kAwayWaitMilliseconds = 50;
// Between two looks for an event the program sleeps at most this long, so a key or a
// click is taken at most this late.
constexpr std::uint64_t kLookMilliseconds = 5;
// The status of a program that could not be started, as a shell gives it.
constexpr int kNotStartedStatus = 127;

bool isInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}
}  // namespace

WindowDisplay::WindowDisplay(std::unique_ptr<PictureWindow> window, OwnWindowRule opensOwnWindow)
    : window_(std::move(window)), opensOwnWindow_(opensOwnWindow), sound_(std::make_unique<SoundQueue>()), picture_(kPicturePixels, 0) {}

WindowDisplay::~WindowDisplay() {
    sound_.reset();
    window_.reset();
    SDL_Quit();
}

WindowDisplay::ShownState WindowDisplay::shownStateOf(const ScreenView& view) {
    ShownState state;
    state.mode = view.mode;
    state.borderColour = view.borderColour;
    if (view.mode == ScreenMode::graphics) {
        state.version = view.graphics->version();
        return state;
    }
    state.version = view.text->version();
    state.cursorVisible = view.cursorVisible;
    if (view.cursorVisible) {
        state.cursorRow = view.cursorRow;
        state.cursorColumn = view.cursorColumn;
    }
    state.pointerShown = view.mousePointerShown;
    if (view.mousePointerShown) {
        state.pointerColumn = view.mouseX / kMouseUnitsPerCell;
        state.pointerRow = view.mouseY / kMouseUnitsPerCell;
    }
    return state;
}

void WindowDisplay::show(const ScreenView& view) {
    if (!window_) return;
    view_ = view;
    viewGiven_ = true;
    if (shownStateOf(view) != shown_) drawNeeded_ = true;
    refreshPicture(SDL_GetTicks64());
}

void WindowDisplay::draw(BlinkPhase phase) {
    blinkUse_ = drawScreenPicture(view_, phase, picture_);
    drawnPhase_ = phase;
    shown_ = shownStateOf(view_);
    window_->present(picture_, view_.borderColour);
    drawNeeded_ = false;
}

void WindowDisplay::refreshPicture(std::uint64_t nowMilliseconds) {
    if (!window_ || !viewGiven_) return;
    BlinkPhase phase = blinkPhaseAt(nowMilliseconds);
    if (drawNeeded_ || blinkChanged(blinkUse_, drawnPhase_, phase)) draw(phase);
}

std::uint64_t WindowDisplay::ticks() const { return ticksOfTime(SDL_GetTicks64(), kMillisecondsPerSecond, Rounding::down); }

// Waits for an event until `deadlineMilliseconds`, sleeping between looks and waking at
// each blink edge to keep the picture blinking. False when none came in time. SDL's own
// wait is not used: while it waits, an event that another thread adds makes SDL send a
// wake-up message to the window from a second connection, and one that arrives as the
// window goes is an X error that ends the program.
bool WindowDisplay::waitForEvent(SDL_Event& event, std::uint64_t deadlineMilliseconds) {
    for (;;) {
        std::uint64_t now = SDL_GetTicks64();
        refreshPicture(now);
        if (SDL_PollEvent(&event) == 1) return true;
        if (now >= deadlineMilliseconds) return false;
        std::uint64_t wake = deadlineMilliseconds;
        if (blinkUse_.any()) wake = std::min(wake, nextBlinkEdge(now));
        SDL_Delay(static_cast<Uint32>(std::min<std::uint64_t>(wake - now, kLookMilliseconds)));
    }
}

bool WindowDisplay::nextEvent(SDL_Event& event, std::uint64_t deadlineMilliseconds) {
    if (!held_.empty()) {
        event = held_.front();
        held_.pop_front();
        return true;
    }
    return waitForEvent(event, deadlineMilliseconds);
}

void WindowDisplay::handleWindowEvent(const SDL_Event& event) {
    bool lostPicture = event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET;
    bool windowChanged = event.type == SDL_WINDOWEVENT &&
                         (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN);
    if (lostPicture || windowChanged) {
        drawNeeded_ = true;
        refreshPicture(SDL_GetTicks64());
    }
}

WindowDisplay::Handled WindowDisplay::movePointer(int windowX, int windowY, InputSink& sink) {
    DriverPoint point = driverPointAt(window_->pictureInWindow(), windowX, windowY);
    if (point == pointer_) return Handled::nothing;
    pointer_ = point;
    sink.mouseMoved(point.x, point.y);
    return Handled::input;
}

WindowDisplay::Handled WindowDisplay::handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            sink.closeRequested();
            return Handled::close;
        case SDL_KEYDOWN:
            if (std::optional<KeyEvent> key = keyForKeyDown(event.key.keysym.scancode, event.key.keysym.mod)) {
                sink.keyTyped(*key);
                return Handled::input;
            }
            return Handled::nothing;
        case SDL_TEXTINPUT: {
            std::vector<KeyEvent> keys = keysForText(event.text.text);
            for (KeyEvent key : keys) sink.keyTyped(key);
            return keys.empty() ? Handled::nothing : Handled::input;
        }
        case SDL_MOUSEMOTION:
            return movePointer(event.motion.x, event.motion.y, sink);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Handled moved = movePointer(event.button.x, event.button.y, sink);
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) return moved;
            MouseButton button = event.button.button == SDL_BUTTON_LEFT ? MouseButton::left : MouseButton::right;
            sink.mouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return Handled::input;
        }
        case SDL_MOUSEWHEEL: {
            // SDL counts away from the person as positive, unless the wheel is flipped.
            int away = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (away == 0) return Handled::nothing;
            sink.mouseWheel(-away);
            return Handled::input;
        }
        default:
            handleWindowEvent(event);
            return Handled::nothing;
    }
}

void WindowDisplay::pollInput(InputSink& sink) {
    if (!window_) return;
    SDL_Event event;
    while (nextEvent(event, 0)) handle(event, sink);
}

void WindowDisplay::awaitInput(InputSink& sink, std::uint64_t untilTick) {
    if (!window_) return;
    std::uint64_t deadline = timeOfTicks(untilTick, kMillisecondsPerSecond, Rounding::up);
    SDL_Event event;
    while (nextEvent(event, deadline)) {
        if (handle(event, sink) != Handled::nothing) {
            pollInput(sink);
            return;
        }
    }
}

void WindowDisplay::sleepUntil(InputSink& sink, std::uint64_t untilTick) {
    if (!window_) return;
    std::uint64_t deadline = timeOfTicks(untilTick, kMillisecondsPerSecond, Rounding::up);
    SDL_Event event;
    while (nextEvent(event, deadline))
        if (handle(event, sink) == Handled::close) return;
}

void WindowDisplay::pause(int milliseconds) {
    if (!window_ || milliseconds <= 0) return;
    std::uint64_t deadline = SDL_GetTicks64() + static_cast<std::uint64_t>(milliseconds);
    SDL_Event event;
    while (waitForEvent(event, deadline)) {
        if (isInputEvent(event))
            held_.push_back(event);
        else
            handleWindowEvent(event);
    }
}

void WindowDisplay::beep() {
    if (sound_) sound_->play(kBeepHz, kBeepSeconds);
}

void WindowDisplay::tone(int frequencyHz, int durationTicks) {
    if (sound_ && durationTicks > 0) sound_->play(frequencyHz, secondsOfTicks(static_cast<std::uint64_t>(durationTicks)));
}

void WindowDisplay::lockFlagsChanged(std::uint8_t) {}

// While another program has the person's attention, the window goes on drawing itself
// when asked and keeps a request to close it for when the program has ended; keys typed
// and clicks made were meant for the other program and are dropped.
void WindowDisplay::setAside(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        held_.push_back(event);
    else if (!isInputEvent(event))
        handleWindowEvent(event);
}

// One short wait for the window's events while another program runs. Taking events is
// also what answers the window manager's pings, so the desktop never takes the window
// for one that hangs.
void WindowDisplay::serveWhileAway() {
    SDL_Event event;
    if (waitForEvent(event, SDL_GetTicks64() + kAwayWaitMilliseconds)) setAside(event);
}

// After the other program: what arrived meanwhile is set aside and the window drawn again.
void WindowDisplay::dropArrivedInput() {
    std::deque<SDL_Event> arrived;
    arrived.swap(held_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) arrived.push_back(event);
    for (const SDL_Event& each : arrived) setAside(each);
    drawNeeded_ = true;
    refreshPicture(SDL_GetTicks64());
}

// The window's own notice in place of the machine's screen until a key or a click; a
// request to close the window ends the notice and is kept for the program.
void WindowDisplay::showNoTerminalNotice(const std::vector<std::string>& argv,
                                         const std::vector<std::string>& tried) {
    TextScreen notice;
    composeNoTerminalNotice(notice, argv, tried);
    ScreenView machineView = view_;
    ScreenView noticeView;
    noticeView.text = &notice;
    noticeView.graphics = machineView.graphics;
    noticeView.borderColour = cellAttribute(notice.shownCell(1, 1)) >> 4;
    drawNeeded_ = true;
    show(noticeView);
    SDL_Event event;
    for (;;) {
        if (!waitForEvent(event, UINT64_MAX)) continue;
        if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) break;
        setAside(event);
        if (event.type == SDL_QUIT) break;
    }
    dropArrivedInput();
    drawNeeded_ = true;
    show(machineView);
}

int WindowDisplay::runProgram(const std::vector<std::string>& argv, const std::string& directory) {
    if (!window_) return runAndWait(argv, directory, ChildInput::nothing);
    std::optional<ExternalCommand> command = externalCommand(argv, surroundingsHere(opensOwnWindow_));
    if (!command) {
        showNoTerminalNotice(argv, {});
        return kNotStartedStatus;
    }
    auto serve = [this] { serveWhileAway(); };
    if (command->terminalWindows.empty()) {
        int status = runAndWait(command->argv, directory, command->input, serve);
        dropArrivedInput();
        return status;
    }
    TerminalWindowRun run = runInTerminalWindows(command->terminalWindows, command->argv, directory, serve);
    dropArrivedInput();
    if (!run.ran) {
        showNoTerminalNotice(argv, run.tried);
        return kNotStartedStatus;
    }
    return run.status;
}

// The window goes at once; a last beep still sounds to its end.
void WindowDisplay::programEnded(int) {
    window_.reset();
    if (sound_) sound_->finish();
    sound_.reset();
}

}  // namespace nimbra
