/*
 * Runs the main menu for the life of the program: draw the screen, ask for a choice, call its
 * action from a table, and start again when the action returns.
 */
#include "plotter/MainMenu.h"

#include <array>

#include "common/Credits.h"
#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "common/TitleScreens.h"
#include "plotter/DataFileLoading.h"
#include "plotter/DataFileSelection.h"
#include "plotter/ExternalPrograms.h"
#include "plotter/FrameReplay.h"
#include "plotter/TextFileDisplay.h"
#include "plotter/TextViewer.h"
#include "plotter/ZephoMenus.h"
#include "plotter/calculators/CalculatorMenu.h"

namespace nimbra {

namespace {

using MenuAction = void (*)(Plotter&);

// The table needs functions that take a Plotter, while quitProgram takes the common state.
void quit(Plotter& plotter) { quitProgram(plotter.common); }

constexpr int kQuitItem = 11;

// Items 1 to 11 of the main menu; index 0 is not an item.
constexpr std::array<MenuAction, 12> kMainMenuActions{
    nullptr,         displayDataFile, selectDataFile,  runDownload,     displayTextFile,  replayFrames,
    runCalculatorMenu, runOptionsSetup, runUserFunction, runDosShell,     showHelpDocument, quit,
};

}  // namespace

void drawMainMenuScreen(Plotter& plotter) {
    // 44 characters do not fit from column 39: the console starts them on the next row.
    drawMainScreen(plotter.common, {kMainMenuTitle, "Note: ZEPHO Requires An EGA",
                                    "Please Help Keep The Shareware Concept Alive"});
}

void mainMenuLoop(Plotter& plotter) {
    for (;;) {
        // Actions set this flag to get back here, so it is cleared before each new round.
        plotter.returnToMainMenu = false;
        drawMainMenuScreen(plotter);
        int choice = showMenu(plotter.common, kMainMenu);
        // A choice outside 1 to 11 quits. This also keeps the index within the table and off its
        // null entry 0.
        if (choice < 1 || choice > kQuitItem) choice = kQuitItem;
        kMainMenuActions[static_cast<std::size_t>(choice)](plotter);
    }
}

}  // namespace nimbra
