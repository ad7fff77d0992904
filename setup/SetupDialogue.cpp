#include "SetupDialogue.h"

#include "BackUp.h"
#include "CityScreens.h"
#include "ColourScreens.h"
#include "KeysMouseTimer.h"
#include "OpeningScreen.h"
#include "PreferenceScreens.h"

namespace nimbra {

void runSetup(SetupState& state) {
    Machine& machine = state.machine();
    state.program.mousePresent = resetMouse(machine) != 0;
    prepareSampleMenu(state.program.menus);
    backUpOldFiles(machine);
    state.parameterFileFound = readParameterText(machine, state.text);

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
