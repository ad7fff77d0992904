/*
 * Takes the plotter from start-up to its main menu. runZepho prepares the machine and the shared
 * state, makes sure of the settings file and loads it, and then acts on the command line: a watch,
 * a data file to display, or the credits. The order matters, since what follows works with the
 * loaded parameters.
 */
#include "plotter/StartUp.h"

#include "common/Credits.h"
#include "common/ErrorScreen.h"
#include "common/FrameCommit.h"
#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "common/TitleScreens.h"
#include "host/ChildProcess.h"
#include "host/PackageFiles.h"
#include "plotter/MainMenu.h"
#include "plotter/DataFileLoading.h"
#include "plotter/WatchPlot.h"
#include "plotter/WatchRequest.h"
#include "plotter/ZephoMenus.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

constexpr int kMissingParametersStatus = 1;
constexpr int kCommandLineStatus = 2;

}  // namespace

std::string commandLineDataFileName(std::string_view commandLine) {
    std::size_t first = commandLine.find_first_not_of(' ');
    // A command line that is empty or all blanks gives an empty name, which runZepho takes as no
    // data file.
    std::string name(first == std::string_view::npos ? std::string_view() : commandLine.substr(first));
    std::size_t slash = name.rfind('/');
    // Starts after the last slash and changes only a to z: "  data/radar.dat" becomes
    // "data/RADAR.DAT".
    for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i)
        if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    return name;
}

void showCredits(Plotter& plotter) {
    showCreditsScreen(plotter.common, {kProgramTitle, 16, 27, 19});
}

void runZepho(Machine& machine, const CommandLine& commandLine) {
    Plotter plotter(machine);
    ProgramState& state = plotter.common;
    plotter.programDirectory = runningProgramDirectory();
    // Done before the settings or a data file is looked for.
    recoverFrameCommits(machine.files);

    machine.clearScreen();
    state.mousePresent = resetMouse(machine) > 0;
    state.frameNameMap = buildFrameNameMap();
    fillMenuTable(state.menus);
    // Checked before loadParameters reads the file; without it the run ends with status 1.
    if (!ensureSettingsFilePresent(state, kParameterFileName)) machine.endProgram(kMissingParametersStatus);
    loadParameters(machine, state.parameters);

    if (commandLine.has("watch")) {
        // A watch takes a directory in its option, so a data file beside it is refused with a
        // message and status 2.
        if (!commandLine.operands.empty()) {
            machine.reportOnExit("--watch takes no data file: zepho --watch=DIR [--view=N]");
            machine.endProgram(kCommandLineStatus);
        }
        watchOnScreen(plotter, watchRequestOf(commandLine));
    }
    std::string dataFile = commandLineDataFileName(commandLineText(commandLine.operands));
    if (!dataFile.empty()) {
        plotter.dataFileName = dataFile;
        displayDataFile(plotter);
    } else {
        // Shown only when no file is named; both branches go on to the main menu.
        showCredits(plotter);
    }
    mainMenuLoop(plotter);
}

}  // namespace nimbra
