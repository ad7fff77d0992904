/*
 * Takes the utility from start to main menu: frame commits are recovered, screen, mouse and menus
 * set up, both settings files checked and then loaded, and the credits shown before the loop that
 * does not return.
 */
#include "utility/UtilityStartUp.h"

#include <array>

#include "common/ErrorScreen.h"
#include "common/FrameCommit.h"
#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "common/TitleScreens.h"
#include "toolkit/KeysMouseTimer.h"
#include "utility/UtilityMainMenu.h"

namespace nimbra {

namespace {

constexpr int kMissingSettingsStatus = 1;

// Checked in this order, so that without either only the first one's screen shows.
constexpr std::array<const char*, 2> kSettingsFiles{kParameterFileName, kUtilitySettingsFileName};

}  // namespace

void showUtilityCredits(Utility& utility) { showCreditsScreen(utility.common, {kUtilityTitle, 27, 33, 22}); }

void runZeptol(Machine& machine) {
    Utility utility(machine);
    ProgramState& state = utility.common;
    // Comes before the menus can list, show or delete a frame.
    recoverFrameCommits(machine.files);

    machine.clearScreen();
    state.mousePresent = resetMouse(machine) > 0;
    state.frameNameMap = buildFrameNameMap();
    fillUtilityMenuTable(state.menus);
    // Checked before loading, because loadUtilitySettings keeps the old values when it cannot read
    // its file, and here those are still empty extensions.
    for (const char* file : kSettingsFiles)
        if (!ensureSettingsFilePresent(state, file)) machine.endProgram(kMissingSettingsStatus);
    loadParameters(machine, state.parameters);
    loadUtilitySettings(machine, utility.settings);

    showUtilityCredits(utility);
    utilityMainLoop(utility);
}

}  // namespace nimbra
