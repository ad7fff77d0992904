/*
 * Shows the utility's main menu and runs the chosen item, over and over. Item numbers tie the
 * menu's texts to a table of functions, so the two must keep the same order. After an action
 * returns, the loop draws the whole screen again; Quit instead ends the program through
 * quitProgram.
 */
#include "utility/UtilityMainMenu.h"

#include <array>

#include "common/BatchFiles.h"
#include "common/ErrorScreen.h"
#include "common/FileByExtension.h"
#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "common/TitleScreens.h"
#include "utility/DeleteFiles.h"
#include "utility/ViewFrame.h"

namespace nimbra {

namespace {

const std::array<MenuDefinition, 3> kUtilityMenus{{
    {kUtilityMainMenu, "  Select Function  ", 4,
     {" Delete files      ", " Frame Replay      ", " DOS Shell         ", " Quit              "}},
    {kExtensionMenu, "", 7, {}},
    {kTextFileMenu, "       Select filename       ", 0, {}},
}};

using MenuAction = void (*)(Utility&);

void quit(Utility& utility) { quitProgram(utility.common); }

constexpr int kQuitItem = 4;

// Items 1 to 4 of the main menu; index 0 is not an item.
constexpr std::array<MenuAction, 5> kMainMenuActions{nullptr, deleteFiles, viewFrame, runUtilityDosShell, quit};

}  // namespace

void fillUtilityMenuTable(MenuTable& menus) { fillMenus(menus, kUtilityMenus); }

void drawUtilityMainScreen(Utility& utility) {
    drawMainScreen(utility.common, {kUtilityTitle, "Note: ZEPER Requires An EGA", ""});
}

void utilityMainLoop(Utility& utility) {
    for (;;) {
        drawUtilityMainScreen(utility);
        int choice = showMenu(utility.common, kUtilityMainMenu);
        // A result outside 1 to 4 counts as Quit, which also keeps the null entry at index 0 from
        // being called.
        if (choice < 1 || choice > kQuitItem) choice = kQuitItem;
        kMainMenuActions[static_cast<std::size_t>(choice)](utility);
    }
}

void runUtilityDosShell(Utility& utility) {
    ProgramState& state = utility.common;
    // Without the batch file no shell has run, so the settings in memory still stand.
    if (!ensureFilePresent(state, kShellBatchFile)) return;
    runBatchFileFullScreen(state, kShellBatchFile);
    loadParameters(state.machine, state.parameters);
    loadUtilitySettings(state.machine, utility.settings);
    beepIfEnabled(state);
}

}  // namespace nimbra
