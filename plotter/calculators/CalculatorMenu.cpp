/*
 * Runs the calculators from a menu until a choice falls outside the table. Each pass first sets
 * the clock, lock flags and colours again, since the last calculator may have changed them. After
 * a calculator returns, the menu waits for a key or click before clearing its result, unless that
 * calculator raised skipContinuePrompt in the shared Plotter.
 */
#include "plotter/calculators/CalculatorMenu.h"

#include <array>

#include "common/ProgramServices.h"
#include "machine/Keyboard.h"
#include "plotter/calculators/CalculatorScreen.h"
#include "plotter/calculators/DewPoint.h"
#include "plotter/calculators/Forecast.h"
#include "plotter/calculators/HeatIndex.h"
#include "plotter/calculators/TemperatureHumidityIndex.h"
#include "plotter/calculators/WindChill.h"
#include "toolkit/OnScreenClock.h"

namespace nimbra {

namespace {

enum class ClockAfter { stays, off };

// Items 1 to 5 of the menu; item 6 leaves.
struct CalculatorItem {
    void (*run)(Plotter& plotter);
    ClockAfter clock;
};
constexpr std::array kCalculatorItems = {
    CalculatorItem{runForecast, ClockAfter::stays},
    CalculatorItem{runWindChill, ClockAfter::stays},
    CalculatorItem{runTemperatureHumidityIndex, ClockAfter::off},
    CalculatorItem{runHeatIndex, ClockAfter::off},
    CalculatorItem{runDewPoint, ClockAfter::stays},
};

constexpr std::uint8_t kTypingLocks = kCapsLock | kNumLock;
constexpr int kContinueRow = 25, kContinueColumn = 21;

}  // namespace

void runCalculatorMenu(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    for (;;) {
        setClock(machine, state.clock, kClockRow, kClockColumn, state.parameters.clockAttribute, 1);
        machine.setLockFlags(0);
        machine.setColours(state.parameters.textForeground, state.parameters.menuBackground);
        machine.clearScreen();
        int choice = showMenu(state, kCalculatorMenu);
        if (choice < 1 || choice > static_cast<int>(kCalculatorItems.size())) {
            beepIfEnabled(state);
            return;
        }
        // Caps Lock matters to the forecast, which compares answers exactly: "sw" would match no
        // wind rule and fall to the last one, code S.
        machine.setLockFlags(kTypingLocks);
        const CalculatorItem& item = kCalculatorItems[static_cast<std::size_t>(choice - 1)];
        item.run(plotter);
        // This also covers a declined explanation, where offerExplanation returns before it
        // reaches its own switch-off.
        if (item.clock == ClockAfter::off) switchCalculatorClockOff(state);
        if (plotter.skipContinuePrompt) {
            // The flag holds for one return only; left set, it would suppress the next
            // calculator's prompt too.
            plotter.skipContinuePrompt = false;
            continue;
        }
        machine.locate(kContinueRow, kContinueColumn);
        machine.print("Press a key or click to continue ...", LineEnd::stay);
        waitKeyOrClick(state);
    }
}

}  // namespace nimbra
