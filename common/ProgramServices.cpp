/*
 * Shared services for menus, waits, beeps, the clock and the way out, working on the caller's
 * ProgramState. The waits poll the mouse and keyboard, and drop old input before they start
 * looking.
 */
#include "common/ProgramServices.h"

#include "machine/StandardColours.h"
#include "toolkit/KeysMouseTimer.h"
#include "toolkit/OnScreenClock.h"
#include "toolkit/PopupMenu.h"

namespace nimbra {

namespace {
constexpr int kMenuBorderStyle = 4;
constexpr const char* kMenuPlacement = "0";  // centred on row 12, column 40
constexpr int kClockOn = 1;
constexpr int kClockOff = 0;
}  // namespace

// The header and count go to PopupMenu as local copies and are stored back afterwards, so what the
// menu run leaves in them is what the next run of this menu starts from.
int showMenu(ProgramState& state, int menu) {
    MenuTable& menus = state.menus;
    const ParameterRecord& colours = state.parameters;
    std::string header = menus.menuHeaders[static_cast<std::size_t>(menu)];
    int count = menus.menuItemCounts[static_cast<std::size_t>(menu)];
    int choice = 0;
    PopupMenu(state.machine, state.popup, header, count, menu, menus.menuItems, kMenuBorderStyle,
              colours.popupForeground, colours.popupBackground, colours.headerForeground, colours.headerBackground,
              kMenuPlacement, 1, choice);
    menus.menuHeaders[static_cast<std::size_t>(menu)] = header;
    menus.menuItemCounts[static_cast<std::size_t>(menu)] = count;
    return choice;
}

// Each pass looks at the mouse, then the keyboard, then `other`, so a click wins over a key found
// in the same pass. `other` runs once per idle pass, so a slow one delays the notice of input; an
// empty one is skipped.
KeyClickWaitEnd waitKeyClickOr(ProgramState& state, const std::function<bool()>& other) {
    Machine& machine = state.machine;
    int left = 0, right = 0;
    // Presses and keys from before the wait do not count.
    if (state.mousePresent) getMousePresses(machine, left, right);
    flushKeyboard(machine);
    for (;;) {
        if (state.mousePresent) {
            getMousePresses(machine, left, right);
            if (left != 0 || right != 0) return KeyClickWaitEnd::click;
        }
        if (keyAvailable(machine)) return KeyClickWaitEnd::key;
        if (other && other()) return KeyClickWaitEnd::other;
    }
}

void waitKeyOrClick(ProgramState& state) {
    waitKeyClickOr(state, {});
    Machine& machine = state.machine;
    int left = 0, right = 0;
    // The wait leaves its key in the buffer; without this clearing, the next reader of the
    // keyboard would take it as its own input.
    if (state.mousePresent) getMousePresses(machine, left, right);
    flushKeyboard(machine);
}

void beepIfEnabled(ProgramState& state) {
    // Only a capital S sounds; a small s is silent.
    if (state.parameters.beepMode == 'S') state.machine.beep();
}

void quitProgram(ProgramState& state) {
    Machine& machine = state.machine;
    // The clock goes off before the mode change and the clearing, while its screen is still up.
    switchClockOff(state);
    machine.setLockFlags(0);
    machine.setScreenMode(ScreenMode::text);
    machine.setColours(kWhite, kBlack);
    machine.clearScreen();
    machine.endProgram(0);
}

std::string buildFrameNameMap() {
    std::string map(256, '\0');
    // A character's unsigned code is its index: entry 65 holds 'A', while entry 48, the digit 0,
    // ends up as '?'.
    for (int code = 0; code < 256; ++code) map[static_cast<std::size_t>(code)] = static_cast<char>(code);
    map['0'] = '?';
    return map;
}

void switchClockOn(ProgramState& state) {
    setClock(state.machine, state.clock, kClockRow, kClockColumn, state.parameters.clockAttribute, kClockOn);
}

void switchClockOff(ProgramState& state) {
    setClock(state.machine, state.clock, kClockRow, kClockColumn, state.parameters.clockAttribute, kClockOff);
}

void printInColour(Machine& machine, int row, int column, int colour, std::string_view text, LineEnd end) {
    // The colour stays set for later printing.
    machine.setColours(colour);
    machine.locate(row, column);
    machine.print(text, end);
}

}  // namespace nimbra
