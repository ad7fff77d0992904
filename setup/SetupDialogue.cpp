/*
 * Runs the dialogue as one fixed sequence: settle the files on disk, read the old answers, ask
 * every question, then write the record. Questions only change state.text; the parameter file is
 * replaced in the last step, so leaving at the opening screen keeps it.
 */
#include "setup/SetupDialogue.h"

#include "common/FrameCommit.h"
#include "setup/BackUp.h"
#include "setup/CityScreens.h"
#include "setup/ColourScreens.h"
#include "setup/OpeningScreen.h"
#include "setup/PreferenceScreens.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

void runSetup(SetupState& state) {
    Machine& machine = state.machine();
    state.program.mousePresent = resetMouse(machine) != 0;
    prepareSampleMenu(state.program.menus);
    removeLeftoverTemporaries(machine);
    recoverFrameCommits(machine.files);  // every program of the package settles an unfinished frame save
    reportBackUpFailures(state, backUpOldFiles(machine));
    StoredParameters stored = readParameterText(machine, state.text);
    // A missing file leaves both flags false: nothing is offered as a default and the opening
    // screen shows no note.
    state.parameterFileFound = stored == StoredParameters::read;
    state.parameterFileUnreadable = stored == StoredParameters::unreadable;

    showOpeningScreen(state);

    machine.setLockFlags(kEntryLocks);
    for (int city = 1; city <= kCityCount; ++city) askCity(state, city);
    askColours(state, 1);
    showSampleMenu(state);

    machine.setLockFlags(kEntryLocks);
    askReplayDelay(state);
    askExtensions(state);
    askTextViewMethod(state);
    askBeepMode(state);

    writeParameterFile(state);
}

}  // namespace nimbra
