/*
 * Settles which data file is plotted next and leaves the answer in the plotter: a name in
 * `dataFileName`, or `returnToMainMenu` set. The list is built before the menu is shown, because
 * its count decides what the chosen number means. A typed name and a listed one end up in the same
 * field, so later code need not know which way was taken.
 */
#include "plotter/DataFileSelection.h"

#include "common/ErrorScreen.h"
#include "common/FileList.h"
#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"
#include "toolkit/StringFilters.h"

namespace nimbra {

namespace {

void showNoDataFilesNotice(ProgramState& state) {
    showNotice(state, {14, 4,
                       {{10, 21, "No data files (*.DAT) exist at this time"},
                        {12, 26, "Please download data and retry"},
                        {15, 9, kNoticeRule}},
                       kPressToRetry});
}

}  // namespace

void askDataFileName(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    machine.setColours(kBrightWhite, state.parameters.menuBackground);
    machine.clearScreen();
    machine.locate(10, 20);
    machine.print("WHAT IS THE NAME OF YOUR DATA FILE TO PLOT");
    machine.locate(11, 20);
    machine.print("Drive:\\Path\\Filename ", LineEnd::stay);
    plotter.dataFileName = machine.inputLine();
    // The result is not used: the typed name stays in `dataFileName` even when the file is
    // missing.
    ensureFilePresent(state, plotter.dataFileName);
}

void selectDataFile(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    FileList list;
    if (buildFileList(state, dataFileRule(), list) == 0) {
        showNoDataFilesNotice(state);
        plotter.returnToMainMenu = true;
        return;
    }
    if (machine.screenMode() != ScreenMode::text) machine.setScreenMode(ScreenMode::text);
    machine.setColours(kBrightWhite, state.parameters.menuBackground);
    machine.clearScreen();
    int choice = showMenu(state, kDataFileMenu);
    // With three files listed, 1 to 3 are files, 4 asks for a typed name and 5 returns.
    if (choice == list.count + 1) {
        askDataFileName(plotter);
    } else if (choice == list.count + 2) {
        plotter.returnToMainMenu = true;
    } else if (choice >= 1 && choice <= list.count) {
        plotter.dataFileName = list.entry(choice).fileName;
        trimBlanks(plotter.dataFileName, kTrimFront | kTrimEnd);
    } else {
        // A choice outside these ranges must not leave the name of an earlier plot behind.
        plotter.dataFileName.clear();
    }
}

}  // namespace nimbra
