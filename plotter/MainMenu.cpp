#include "MainMenu.h"

#include <array>

#include "Credits.h"
#include "MenuActions.h"
#include "ParameterRecord.h"
#include "ProgramServices.h"
#include "ZephoMenus.h"

namespace nimbra {

namespace {

using MenuAction = void (*)(Plotter&);

void quit(Plotter& plotter) { quitProgram(plotter.common); }

constexpr int kQuitItem = 11;

// Items 1 to 11 of the main menu; index 0 is not an item.
constexpr std::array<MenuAction, 12> kMainMenuActions{
    nullptr,         displayDataFile, selectDataFile,  runDownload,     displayTextFile,  replayFrames,
    runCalculatorMenu, runOptionsSetup, runUserFunction, runDosShell,     showHelpDocument, quit,
};

}  // namespace

void drawMainMenuScreen(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    machine.setScreenMode(ScreenMode::text);
    machine.setColours(15, state.parameters.menuBackground);
    machine.clearScreen();
    printInColour(machine, 2, 2, 15, kMainMenuTitle);
    printInColour(machine, 3, 2, 14, kAuthorsLine);
    printInColour(machine, 5, 2, 13, "Note: ZEPHO Requires An EGA");
    printInColour(machine, 6, 2, 13, "      Or VGA System To Plot");
    printInColour(machine, 21, 39, 3, kDistributionLines[0]);
    printInColour(machine, 22, 39, 3, kDistributionLines[1]);
    // 44 characters do not fit from column 39: the console starts them on the next row.
    printInColour(machine, 23, 39, 3, "Please Help Keep The Shareware Concept Alive");
    switchClockOn(state);
}

void mainMenuLoop(Plotter& plotter) {
    for (;;) {
        plotter.returnToMainMenu = false;
        drawMainMenuScreen(plotter);
        int choice = showMenu(plotter.common, kMainMenu);
        if (choice < 1 || choice > kQuitItem) choice = kQuitItem;
        kMainMenuActions[static_cast<std::size_t>(choice)](plotter);
    }
}

}  // namespace nimbra
