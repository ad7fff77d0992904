/*
 * Runs the console, keyboard, mouse and clock of one program run on top of a display. Output goes
 * into text or graphics memory, and show() hands the display a view of that memory with the cursor
 * and mouse pointer. Input comes back the other way: the display gets this object as its sink and
 * calls it to fill the keyboard buffer, move the mouse or note a close request. Afterwards
 * runTickHandler catches up on the ticks that passed. A close request becomes a ProgramEnd
 * exception in keyAvailable, refreshMouse, waitTicks and pump.
 */
#include "machine/Machine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "machine/NumberFormat.h"
#include "machine/TimerTicks.h"

namespace nimbra {

namespace {

constexpr int kZoneWidth = 14;
constexpr std::size_t kMaxLineLength = 255;
// A jump of more than 1048576 ticks is skipped whole instead of calling the handler once for each
// tick.
constexpr std::uint64_t kMostTicksReplayed = 1 << 20;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A text of blanks alone moves `first` to the end, so the result is empty.
std::string trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

Machine::Machine(Display& display, std::filesystem::path workingDirectory, CalendarDate startDate, TimeOfDay startTime,
                 bool mouseAttached)
    : mouse(mouseAttached),
      files(std::move(workingDirectory)),
      display_(display),
      startDate_(startDate),
      startTime_(startTime) {
    // Ticks counted before this machine existed are taken as handled.
    handledTicks_ = display_.ticks();
}

// ---- console ----

void Machine::setScreenMode(ScreenMode mode) {
    // Must come before clearScreen, which picks the memory to clear by mode_.
    mode_ = mode;
    if (mode == ScreenMode::graphics) graphics.resetWindow();
    clearScreen();
}

// Keeps 0 to 31: the low four bits are the colour, 16 is the blink bit.
void Machine::setColours(int foreground) { foreground_ = foreground & 31; }

void Machine::setColours(int foreground, int background) {
    setColours(foreground);
    background_ = background & 15;
}

void Machine::setColours(int foreground, int background, int border) {
    setColours(foreground, background);
    border_ = border & 15;
}

// Blink moves from bit 4 to bit 7, and only three background bits fit. Foreground 30 on background
// 1 gives 16 + 128 + 14 = 158 (0x9E); background 9 gives the same byte as background 1.
std::uint8_t Machine::attribute() const {
    return static_cast<std::uint8_t>(((background_ & 7) << 4) | ((foreground_ & 16) << 3) | (foreground_ & 15));
}

void Machine::clearScreen() {
    if (mode_ == ScreenMode::text)
        text.fill(0, makeCell(' ', attribute()));
    else
        graphics.clear();
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

void Machine::locate(int row, int column) {
    cursorRow_ = std::clamp(row, 1, kTextRows);
    cursorColumn_ = std::clamp(column, 1, kTextColumns);
}

void Machine::newLine() {
    cursorColumn_ = 1;
    if (cursorRow_ < kTextRows) {
        ++cursorRow_;
    } else if (mode_ == ScreenMode::text) {
        // The row that scrolls in takes the current colours. In graphics mode nothing scrolls: the
        // cursor goes back to column 1 of the same last row.
        text.scrollUp(attribute());
    }
}

// Writes one character at the cursor. After column 80 the cursor waits past the end of
// the row and wraps only when the next character comes, so that a full last row
// never scrolls the screen.
void Machine::putCharacter(std::uint8_t code) {
    if (cursorColumn_ > kTextColumns) newLine();
    if (mode_ == ScreenMode::text)
        text.setCell(0, (cursorRow_ - 1) * kTextColumns + (cursorColumn_ - 1), makeCell(code, attribute()));
    else
        graphics.drawCharacter(cursorRow_, cursorColumn_, code, foreground_ & 15);
    ++cursorColumn_;
}

// A text that is too long for the rest of the row but fits a whole one starts on a new row: at
// column 75 there is room for 6, so 10 characters move down together. Longer texts start at the
// cursor and wrap in putCharacter. Control codes get no special treatment here.
void Machine::print(std::string_view content, LineEnd end) {
    int room = kTextColumns - cursorColumn_ + 1;
    if (static_cast<int>(content.size()) > room && content.size() <= static_cast<std::size_t>(kTextColumns) &&
        cursorColumn_ > 1)
        newLine();
    for (char c : content) putCharacter(static_cast<std::uint8_t>(c));
    if (end == LineEnd::newLine) newLine();
}

void Machine::printNumber(float value, LineEnd end) { print(formatNumber(value), end); }

void Machine::moveToNextZone() {
    // From column 20 this is (19 / 14 + 1) * 14 + 1 = 29. From column 71 on it would be 85, past
    // the last zone start, so a new row begins instead.
    int next = ((cursorColumn_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (next > kTextColumns - kZoneWidth + 5)
        newLine();
    else
        cursorColumn_ = next;
}

// ---- keyboard ----

bool Machine::keyAvailable() {
    if (closing_) throw ProgramEnd{0};
    // With a key already waiting, the screen is not shown again and the tick handler does not run.
    if (keyboard.empty()) {
        show();
        display_.pollInput(*this);
        // Waiting towards the next tick, not without end, lets the tick handler run between keys
        // and keeps the loop in waitKey from spinning.
        if (keyboard.empty()) display_.awaitInput(*this, display_.ticks() + 1);
        runTickHandler();
        // Asked again because the poll or the wait above may have delivered the close request.
        if (closing_) throw ProgramEnd{0};
    }
    return !keyboard.empty();
}

std::optional<KeyEvent> Machine::takeKey() {
    if (!keyAvailable()) return std::nullopt;
    return keyboard.take();
}

// Leaves only with a key or by the ProgramEnd that keyAvailable throws.
KeyEvent Machine::waitKey() {
    while (!keyAvailable()) {
    }
    return *keyboard.take();
}

void Machine::flushKeyboard() {
    // Polls first, so that keys the display still holds reach the buffer and are dropped with the
    // rest.
    display_.pollInput(*this);
    keyboard.clear();
}

std::string Machine::inkey() {
    std::optional<KeyEvent> key = takeKey();
    if (!key) return "";
    // Built by count, since a "\0" literal would end at once and give an empty string.
    if (key->extended) return std::string(1, '\0') + static_cast<char>(key->code);
    return std::string(1, static_cast<char>(key->code));
}

void Machine::setLockFlags(std::uint8_t flags) {
    if (flags == keyboard.lockFlags()) return;
    keyboard.setLockFlags(flags);
    display_.lockFlagsChanged(flags);
}

// Echoes each key as it is accepted. Enter leaves the cursor where it stands, so a caller that
// wants a new row must ask for it.
std::string Machine::readTypedLine() {
    std::string line;
    cursorVisible_ = true;
    for (;;) {
        KeyEvent key = waitKey();
        if (key.extended) continue;
        if (key.code == Key::kEnter) break;
        if (key.code == Key::kBackspace || key.code == 127) {
            if (line.empty()) continue;
            line.pop_back();
            --cursorColumn_;
            // The line may have wrapped: deleting from column 1 goes back to column 80 of the row
            // above.
            if (cursorColumn_ < 1) {
                cursorColumn_ = kTextColumns;
                --cursorRow_;
            }
            // Writing the blank moves the cursor on, so its place is kept and put back.
            int row = cursorRow_, column = cursorColumn_;
            putCharacter(' ');
            cursorRow_ = row;
            cursorColumn_ = column;
        } else if (key.code >= 32 && line.size() < kMaxLineLength &&
                   !(cursorRow_ == kTextRows && cursorColumn_ > kTextColumns)) {
            // Keys past 255 characters, or past the end of the full last row, are ignored. Typing
            // thus never scrolls the screen, and Backspace finds each character where it was
            // written.
            line.push_back(static_cast<char>(key.code));
            putCharacter(key.code);
        }
    }
    cursorVisible_ = false;
    show();
    return line;
}

std::string Machine::inputLine() { return trimmed(readTypedLine()); }

std::string Machine::inputLineKeepBlanks() { return readTypedLine(); }

std::optional<float> Machine::inputNumber() {
    std::optional<double> value = parseNumber(readTypedLine());
    // A number too large for a 32-bit float is no number here, so no result is computed from it.
    if (value && std::isfinite(static_cast<float>(*value))) return static_cast<float>(*value);
    return std::nullopt;
}

// ---- mouse, timer ----

void Machine::refreshMouse() {
    if (closing_) throw ProgramEnd{0};
    show();
    display_.pollInput(*this);
    runTickHandler();
}

std::uint64_t Machine::ticks() const { return display_.ticks(); }

void Machine::waitTicks(std::uint64_t count) {
    show();
    display_.timedWaitStarted(count);
    // The clock is tested on every round, so a sleep that ends early only leads to another one.
    std::uint64_t target = display_.ticks() + count;
    while (display_.ticks() < target) {
        show();
        display_.sleepUntil(*this, target);
        runTickHandler();
        if (closing_) throw ProgramEnd{0};
    }
}

namespace {

// Seconds since tick 0 turned into a date and time after the start.
struct Moment {
    CalendarDate date;
    TimeOfDay time;
};

// Counts in hundredths of a second. A start at 23:59:59.50 (8639950) plus 75 hundredths makes
// 8640025: one day and 25 hundredths, so 00:00:00.25 on the next date.
Moment momentAfter(CalendarDate startDate, TimeOfDay startTime, std::uint64_t ticks) {
    using namespace std::chrono;
    long long startHundredths = ((startTime.hour * 60LL + startTime.minute) * 60 + startTime.second) * 100 +
                                startTime.hundredths;
    auto elapsedHundredths = static_cast<long long>(timeOfTicks(ticks, kHundredthsPerSecond, Rounding::down));
    long long total = startHundredths + elapsedHundredths;
    long long days = total / 8640000;
    long long inDay = total % 8640000;
    // Adding days to a sys_days carries over month ends and leap years: 28 February 1980 plus one
    // day is the 29th.
    sys_days day = sys_days(year_month_day(year(startDate.year), month(startDate.month), std::chrono::day(startDate.day))) +
                   std::chrono::days(days);
    year_month_day ymd(day);
    Moment moment;
    moment.date = {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))};
    // An hour has 360000 hundredths and a minute 6000: 4530678 gives 12:35:06.78.
    moment.time.hour = static_cast<int>(inDay / 360000);
    moment.time.minute = static_cast<int>(inDay / 6000 % 60);
    moment.time.second = static_cast<int>(inDay / 100 % 60);
    moment.time.hundredths = static_cast<int>(inDay % 100);
    return moment;
}

}  // namespace

CalendarDate Machine::date() const { return momentAfter(startDate_, startTime_, ticks()).date; }

TimeOfDay Machine::timeOfDay() const { return momentAfter(startDate_, startTime_, ticks()).time; }

std::string Machine::dateText() const {
    CalendarDate today = date();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", today.month, today.day, today.year);
    return buffer;
}

std::string Machine::timeText() const {
    TimeOfDay now = timeOfDay();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return buffer;
}

void Machine::setTickHandler(std::function<void()> handler) {
    tickHandler_ = std::move(handler);
    // A new handler starts from now and is not called for ticks that passed before it was set.
    handledTicks_ = display_.ticks();
}

// Calls the handler once for each tick since the last run: with 100 handled and the clock at 103,
// three times. Without a handler the count just moves up to now.
void Machine::runTickHandler() {
    std::uint64_t now = display_.ticks();
    if (!tickHandler_ || now - handledTicks_ > kMostTicksReplayed) {
        handledTicks_ = now;
        return;
    }
    while (handledTicks_ < now) {
        // Counted before the call, so a handler that itself shows or pumps does not get the same
        // tick again.
        ++handledTicks_;
        tickHandler_();
    }
}

// ---- speaker, programs ----

void Machine::beep() { display_.beep(); }

void Machine::tone(int frequencyHz, int durationTicks) { display_.tone(frequencyHz, durationTicks); }

void Machine::pause(int milliseconds) {
    show();
    // A negative time would turn into a huge count in the unsigned type.
    auto wait = static_cast<std::uint64_t>(std::max(milliseconds, 0));
    display_.timedWaitStarted(ticksOfTime(wait, kMillisecondsPerSecond, Rounding::nearest));
    display_.pause(milliseconds);
    runTickHandler();
}

// Keys typed before or while another program ran were meant for it: none of them is
// left for this program afterwards.
int Machine::runProgram(const std::vector<std::string>& argv) {
    show();
    int status = display_.runProgram(argv, files.workingDirectory().string());
    keyboard.clear();
    runTickHandler();
    return status;
}

void Machine::endProgram(int status) { throw ProgramEnd{status}; }

void Machine::pump() {
    show();
    display_.pollInput(*this);
    runTickHandler();
    if (closing_) throw ProgramEnd{0};
}

void Machine::showWhileBusy() {
    pump();
    display_.timedWaitStarted(0);
}

void Machine::show() {
    ScreenView view;
    view.mode = mode_;
    view.text = &text;
    view.graphics = &graphics;
    view.borderColour = border_;
    view.cursorVisible = cursorVisible_;
    view.cursorRow = cursorRow_;
    // After a full row the cursor waits at column 81, which the display must not see.
    view.cursorColumn = std::min(cursorColumn_, kTextColumns);
    view.mousePointerShown = mouse.pointerShown();
    view.mouseX = mouse.x();
    view.mouseY = mouse.y();
    display_.show(view);
}

// ---- input from the display ----

void Machine::keyTyped(KeyEvent key) { keyboard.push(key); }

void Machine::mouseMoved(int x, int y) { mouse.movePointer(x, y); }

void Machine::mouseButton(MouseButton button, bool down) {
    if (down)
        mouse.pressButton(button);
    else
        mouse.releaseButton(button);
}

void Machine::mouseWheel(int notches) { mouse.turnWheel(notches); }

// Lets a display that is waiting keep an on-screen clock going: the handler draws, then the result
// is shown.
void Machine::ticksPassed() {
    runTickHandler();
    show();
}

// Only sets the flag, so the exception starts later in one of the machine's own calls and not
// inside this callback.
void Machine::closeRequested() { closing_ = true; }

}  // namespace nimbra
