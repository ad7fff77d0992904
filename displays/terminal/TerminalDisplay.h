#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "displays/terminal/FrameWriter.h"
#include "displays/terminal/InputDecoder.h"
#include "displays/terminal/TerminalCapabilities.h"
#include "displays/terminal/TerminalSession.h"
#include "machine/Display.h"

namespace nimbra {

// The display in a text terminal: the text screen as coloured character cells, the
// graphics screen as a kitty or sixel image or in block characters, keys, the mouse and
// its wheel decoded from what the terminal sends, real time from the steady clock, the
// bell as the speaker.
class TerminalDisplay final : public Display {
public:
    TerminalDisplay() = default;
    ~TerminalDisplay() override = default;

    // Takes the terminal and asks what it can do; false, with one line in `error`, when
    // it cannot be used (the terminal is then left as it was).
    bool start(std::string& error);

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
    using Clock = std::chrono::steady_clock;
    enum class WaitEnd { onInput, atDeadline };
    enum class Picture { sizeMessage, text, sixel, kitty, blocks };

    // What the terminal was last brought to show; drawing is skipped while it holds.
    struct ShownState {
        Picture picture;
        std::uint64_t textVersion, graphicsVersion;
        int borderColour;
        bool cursorVisible;
        int cursorRow, cursorColumn;
        int columns, rows;
        friend bool operator==(const ShownState&, const ShownState&) = default;
    };

    void askTerminal(TerminalFacts& facts);
    bool askUntilAttributes(const std::string& queries, std::chrono::milliseconds timeout);
    void dropInput();
    void removeImage();
    std::optional<CellPicture> pixelPlacement() const;
    void readTerminalSize();
    Picture pictureFor(const ScreenView& view) const;
    void render();
    void redrawEverything();
    void handleNotes();

    std::int64_t nowMs() const;
    Clock::time_point timeOfTick(std::uint64_t tick) const;
    int timeoutUntil(Clock::time_point deadline) const;
    void readInput(int timeoutMs);
    bool deliver(InputSink& sink);
    void waitUntil(InputSink* sink, Clock::time_point deadline, WaitEnd end);
    void send(const std::string& bytes);

    TerminalSession session_;
    TerminalCapabilities capabilities_;
    // The replies the capabilities were read from, kept for the facts' views of them.
    struct Replies {
        std::optional<std::string> deviceAttributes, sixelGeometry, kittyGraphics;
    } replies_;
    Clock::time_point start_ = Clock::now();
    InputDecoder decoder_;
    std::deque<TerminalInput> inputs_;
    bool hungUp_ = false;
    bool answersQueries_ = false;  // the terminal answered the device attributes query at start
    bool closePending_ = false;

    FrameWriter writer_{ColourDepth::ansi16};
    std::optional<ScreenView> view_;
    std::optional<ShownState> shown_;
    bool cursorShown_ = false;
    int columns_ = 0, rows_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;  // 0 when the terminal does not say
};

}  // namespace nimbra
