/*
 * Puts up full-screen text and holds it until a key or click. The wait throws away earlier input
 * first, so a key typed ahead cannot dismiss a screen unread.
 */
#include "common/NoticeScreen.h"

#include "common/ProgramServices.h"
#include "machine/StandardColours.h"

namespace nimbra {

namespace {
constexpr int kPromptRow = 23;
constexpr int kPromptColumn = 26;
constexpr int kPromptForeground = kBrightWhite;
constexpr int kPromptBackground = kBrown;
}  // namespace

void showNotice(ProgramState& state, const Notice& notice) {
    Machine& machine = state.machine;
    if (machine.screenMode() != ScreenMode::text) machine.setScreenMode(ScreenMode::text);
    machine.setColours(notice.foreground, notice.background);
    machine.clearScreen();
    printPlaced(machine, notice.lines);
    // The prompt's colours stay set after the return.
    machine.setColours(kPromptForeground, kPromptBackground);
    machine.locate(kPromptRow, kPromptColumn);
    machine.print(notice.prompt, LineEnd::stay);
    beepIfEnabled(state);
    waitKeyOrClick(state);
}

// Sets neither mode nor colours, so the caller must have both in place.
void showHelpText(ProgramState& state, std::span<const std::string_view> lines) {
    state.machine.clearScreen();
    for (std::string_view line : lines) state.machine.print(line);
    waitKeyOrClick(state);
}

}  // namespace nimbra
