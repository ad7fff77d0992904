// Stand-ins for the menu actions that are still being written, so that the plotter links
// and every menu entry answers. Each shows a short notice and waits for a key or click.
#include "MenuActions.h"
#include "ParameterRecord.h"
#include "ProgramServices.h"

namespace nimbra {

namespace {
void showNotAvailable(Plotter& plotter, std::string_view what) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    machine.setScreenMode(ScreenMode::text);
    machine.setColours(15, state.parameters.menuBackground);
    machine.clearScreen();
    printInColour(machine, 12, 40 - static_cast<int>(what.size()) / 2, 15, what);
    printInColour(machine, 13, 31, 15, "Not available yet");
    printInColour(machine, 23, 26, 15, "Press a key or click to return");
    waitKeyOrClick(state);
}
}  // namespace

void runCalculatorMenu(Plotter& plotter) { showNotAvailable(plotter, "Data Analysis"); }

}  // namespace nimbra
