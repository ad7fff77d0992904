/*
 * Runs the dialogue that follows a drawn plot: prompt and title, a wait, then the magnify menu in
 * text mode, over and over. Two flags in the Plotter steer it: frameJustSaved skips one prompt and
 * its wait, and returnToMainMenu ends the loop.
 */
#include "plotter/PlotLoop.h"

#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"
#include "plotter/MagnifyMenu.h"
#include "plotter/PlotCaptions.h"
#include "plotter/ViewDrawing.h"

namespace nimbra {

void showView(Plotter& plotter, int view) {
    plotter.currentView = view;
    drawView(pictureOf(plotter), view);
}

void runPlotPrompts(Plotter& plotter, const PromptWait& wait) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    for (;;) {
        if (!plotter.frameJustSaved) {
            printInColour(machine, 25, 23, state.parameters.colours[6], " <Press a key or click for options> ",
                          LineEnd::stay);
            printPlotTitle(pictureOf(plotter), plotter.plotTitle);
            plotter.lastPlotTitle = plotter.plotTitle;
            beepIfEnabled(state);
            // Starts the round again without opening the menu, so that the new plot gets its own
            // prompt and title.
            if (wait() == PromptWaitEnd::plotRedrawn) continue;
        }
        // Tested before the switch to text mode, so a request made by then skips the menu. It is
        // cleared on leaving, or the next run of prompts would end after its first wait.
        if (plotter.returnToMainMenu) {
            plotter.returnToMainMenu = false;
            return;
        }
        machine.setScreenMode(ScreenMode::text);
        machine.setColours(kBrightWhite, state.parameters.menuBackground);
        machine.clearScreen();
        if (plotter.frameJustSaved) {
            // Skips the prompt for one round only; the beep here stands in for the one that goes
            // with the prompt.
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
    printPlotCaptions(pictureOf(plotter));
    // This wait never reports a redrawn plot, so each key or click leads on to the flag test and
    // the menu.
    runPlotPrompts(plotter, [&plotter] {
        waitKeyOrClick(plotter.common);
        return PromptWaitEnd::options;
    });
}

}  // namespace nimbra
