#include "toolkit/OnScreenClock.h"

#include <cstdio>

#include "toolkit/DirectWrite.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

constexpr int kClockModeOff = 0;
constexpr int kClockModeOn = 1;
// Every machine here has a colour display with EGA.
constexpr int kAdapterColourEga = 3;

void advanceOneSecond(ClockState& clock) {
    if (++clock.seconds < 60) return;
    clock.seconds = 0;
    if (++clock.minutes < 60) return;
    clock.minutes = 0;
    if (++clock.hours == 24) clock.hours = 0;
}

// "hh:mm:ss am" on the 12-hour dial, hour 0 shown as 12.
std::string clockText(const ClockState& clock) {
    int dialHour = clock.hours % 12 == 0 ? 12 : clock.hours % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %cm", dialHour, clock.minutes, clock.seconds,
                  clock.hours >= 12 ? 'p' : 'a');
    return text;
}

}  // namespace

// Position, attribute and time are stored before the handler is installed, so its first
// tick never sees a half-set clock.
void setClock(Machine& machine, ClockState& clock, int row, int column, int attribute, int mode) {
    if (mode == kClockModeOff) {
        if (clock.installed) {
            machine.setTickHandler({});
            clock.installed = false;
        }
        return;
    }
    if (mode != kClockModeOn) return;

    clock.cell = (row - 1) * kTextColumns + (column - 1);
    clock.attribute = static_cast<std::uint8_t>(attribute & 0xFF);
    if (clock.adapterKind == 0) clock.adapterKind = kAdapterColourEga;
    TimeOfDay now = machine.timeOfDay();
    clock.hours = now.hour;
    clock.minutes = now.minute;
    clock.seconds = now.second;
    clock.countdown = 1;
    clockTick(machine, clock);
    if (!clock.installed) {
        // The clock lives in the program's state for the whole run, as does the machine.
        machine.setTickHandler([&machine, &clock] { clockTick(machine, clock); });
        clock.installed = true;
    }
}

void clockTick(Machine& machine, ClockState& clock) {
    if (--clock.countdown > 0) return;
    advanceOneSecond(clock);
    clock.text = clockText(clock);
    writeText(machine, clock.text, clock.cell / kTextColumns + 1, clock.cell % kTextColumns + 1, clock.attribute, 0);
    clock.countdown = kTicksPerSecond;
}

}  // namespace nimbra
