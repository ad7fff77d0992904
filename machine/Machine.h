#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Display.h"
#include "machine/DisplayKind.h"
#include "machine/DosFiles.h"
#include "machine/GraphicsScreen.h"
#include "machine/Keyboard.h"
#include "machine/MouseDriver.h"
#include "machine/ProgramEnd.h"
#include "machine/TextScreen.h"

namespace nimbra {

enum class LineEnd { newLine, stay };

struct CalendarDate {
    int year = 1980, month = 1, day = 1;
};
struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The old PC a program runs on: text and graphics display memory with the console's
// cursor and colours, the keyboard buffer and lock byte, the mouse driver, the timer,
// the speaker, the files of the working directory and the command shell. One per
// program run; a display shows it and feeds it.
class Machine : private InputSink {
public:
    // `clockStart` is the time of day and date at tick 0.
    Machine(Display& display, std::filesystem::path workingDirectory, CalendarDate startDate, TimeOfDay startTime,
            bool mouseAttached = true);

    TextScreen text;
    GraphicsScreen graphics;
    Keyboard keyboard;
    MouseDriver mouse;
    DosFiles files;
    // The display this run uses, so that the package's own programs started from here
    // can use the same one.
    DisplayKind displayKind = DisplayKind::headless;
    // Where a headless run writes its snapshots and events.log; empty on other displays.
    std::filesystem::path snapshotDirectory;

    // Console: the cursor-and-print path, on the text screen or the graphics screen.
    void setScreenMode(ScreenMode mode);  // each switch clears the screen entered
    ScreenMode screenMode() const { return mode_; }
    void setColours(int foreground);
    void setColours(int foreground, int background);
    void setColours(int foreground, int background, int border);
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int border() const { return border_; }
    std::uint8_t attribute() const;  // the current colours as a text attribute
    void clearScreen();              // also puts the cursor at row 1, column 1
    void locate(int row, int column);
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    void print(std::string_view text, LineEnd end = LineEnd::newLine);
    void printNumber(float value, LineEnd end = LineEnd::stay);
    void moveToNextZone();  // print zones start at columns 1, 15, 29, 43, 57, 71
    void newLine();

    // Keyboard. Looking for a key pumps the display; when none is waiting the display
    // may deliver one (a headless display takes its next script steps).
    bool keyAvailable();
    std::optional<KeyEvent> takeKey();  // without waiting
    KeyEvent waitKey();
    void flushKeyboard();
    // The old one-key read: "" when none, one character, or "\0" and the scan code.
    std::string inkey();
    void setLockFlags(std::uint8_t flags);

    // Line input at the cursor with echo; Backspace edits, Enter ends.
    std::string inputLine();            // blanks at both ends dropped
    std::string inputLineKeepBlanks();  // the whole line as typed
    // One typed line as a number; none when it is no number or too large for a 32-bit
    // float, the text left as typed.
    std::optional<float> inputNumber();

    // Mouse: reading it pumps the display for what has arrived, never waits.
    void refreshMouse();

    // Timer.
    std::uint64_t ticks() const;
    void waitTicks(std::uint64_t count);  // 0 returns at once, the display told of it
    CalendarDate date() const;
    TimeOfDay timeOfDay() const;
    std::string dateText() const;  // mm-dd-yyyy
    std::string timeText() const;  // hh:mm:ss, 24-hour
    // Runs on every tick that passes (the on-screen clock); empty for none.
    void setTickHandler(std::function<void()> handler);

    // Speaker, and the pauses that only slow the display down.
    void beep();
    void tone(int frequencyHz, int durationTicks);
    void pause(int milliseconds);

    // Runs an external program and waits for it; its exit status is returned.
    int runProgram(const std::vector<std::string>& argv);
    [[noreturn]] void endProgram(int status);
    // A line for standard error, written when the run has ended and the display has given
    // the terminal back (on a full-screen display it would be lost).
    void reportOnExit(std::string message) { exitReports_.push_back(std::move(message)); }
    const std::vector<std::string>& exitReports() const { return exitReports_; }

    // Shows the current screen and takes input that has arrived, without waiting.
    void pump();
    // Shows a screen that stays while the program works without looking at a key (a
    // loading screen); the display hears of it as a timed wait of no ticks.
    void showWhileBusy();

    Display& display() { return display_; }

private:
    void keyTyped(KeyEvent key) override;
    void mouseMoved(int x, int y) override;
    void mouseButton(MouseButton button, bool down) override;
    void mouseWheel(int notches) override;
    void ticksPassed() override;
    void closeRequested() override;

    void show();
    void runTickHandler();
    void putCharacter(std::uint8_t code);
    std::string readTypedLine();

    Display& display_;
    CalendarDate startDate_;
    TimeOfDay startTime_;
    ScreenMode mode_ = ScreenMode::text;
    int foreground_ = 7, background_ = 0, border_ = 0;
    int cursorRow_ = 1, cursorColumn_ = 1;
    bool cursorVisible_ = false;
    std::function<void()> tickHandler_;
    std::uint64_t handledTicks_ = 0;
    bool closing_ = false;
    std::vector<std::string> exitReports_;
};

}  // namespace nimbra
