#include <cmath>

#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "plotter/MagnifiedViews.h"
#include "plotter/PlotRendering.h"

namespace nimbra {

int titleColumn(std::size_t length) {
    return static_cast<int>(std::floor(40.0 - static_cast<double>(length) / 2.0));
}

void printPlotCaptions(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    int colour = plotter.common.parameters.colours[6];
    printInColour(machine, 22, 5, colour, "NIMBRA");
    printInColour(machine, 23, 5, colour, "RADAR/L PLOTTER");
}

void printPlotTitle(Plotter& plotter) {
    printInColour(plotter.common.machine, 1, titleColumn(plotter.plotTitle.size()),
                  plotter.common.parameters.colours[6], plotter.plotTitle);
}

void runPlotPrompts(Plotter& plotter, const PromptWait& wait) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    for (;;) {
        if (!plotter.frameJustSaved) {
            printInColour(machine, 25, 23, state.parameters.colours[6], " <Press a key or click for options> ",
                          LineEnd::stay);
            printPlotTitle(plotter);
            plotter.lastPlotTitle = plotter.plotTitle;
            beepIfEnabled(state);
            if (wait() == PromptWaitEnd::plotRedrawn) continue;
        }
        if (plotter.returnToMainMenu) {
            plotter.returnToMainMenu = false;
            return;
        }
        machine.setScreenMode(ScreenMode::text);
        machine.setColours(15, state.parameters.menuBackground);
        machine.clearScreen();
        if (plotter.frameJustSaved) {
            plotter.frameJustSaved = false;
            beepIfEnabled(state);
        }
        runMagnifyMenu(plotter);
        if (plotter.returnToMainMenu) {
            plotter.returnToMainMenu = false;
            return;
        }
    }
}

void plotLoop(Plotter& plotter) {
    printPlotCaptions(plotter);
    runPlotPrompts(plotter, [&plotter] {
        waitKeyOrClick(plotter.common);
        return PromptWaitEnd::options;
    });
}

}  // namespace nimbra
