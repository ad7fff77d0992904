/*
 * Runs the programs behind the main menu's entries and brings the plotter's state up to date
 * afterwards. Each entry first makes sure that there is something to run and returns early if not,
 * before the clock or the screen is touched. The parameters are read again after the programs that
 * may have changed them, but not after a download.
 */
#include "plotter/ExternalPrograms.h"

#include <unistd.h>

#include <filesystem>

#include "common/ErrorScreen.h"
#include "common/ParameterRecord.h"
#include "common/ProgramServices.h"
#include "displays/headless/HeadlessDisplay.h"

namespace nimbra {

namespace fs = std::filesystem;

namespace {

bool mayExecute(const fs::path& path) { return access(path.c_str(), X_OK) == 0; }

// The parameters are read again after the user's own programs, in case they changed them.
void reloadAfterUserProgram(Plotter& plotter) {
    loadParameters(plotter.common.machine, plotter.common.parameters);
    beepIfEnabled(plotter.common);
}

}  // namespace

// Builds the command without running it. A file in the working directory wins over the installed
// program, even when it can only be run as a batch file.
std::optional<std::vector<std::string>> setupProgramCommand(const Plotter& plotter) {
    const Machine& machine = plotter.common.machine;
    if (machine.files.fileExists(kSetupProgramFile)) {
        fs::path local = *machine.files.find(kSetupProgramFile);
        // The "./" names the file in the working directory, so that no search of PATH is involved.
        if (mayExecute(local)) return std::vector<std::string>{"./" + local.filename().string()};
        return batchFileCommand(machine, kSetupProgramFile);
    }
    if (!plotter.programDirectory.empty()) {
        fs::path installed = fs::path(plotter.programDirectory) / kInstalledSetupProgram;
        std::error_code error;
        // The error code keeps a failed lookup from throwing; it then counts as no program.
        if (!fs::is_regular_file(installed, error) || !mayExecute(installed)) return std::nullopt;
        std::vector<std::string> command{installed.string(), "--display=" + std::string(displayKindName(machine.displayKind))};
        // A headless run keeps the setup program's snapshots and events apart from its
        // own, and out of the user's working directory, and hands it the steps of its
        // script that follow until it ends.
        if (machine.displayKind == DisplayKind::headless) {
            // Without a snapshot directory of its own, the run passes none on.
            if (!machine.snapshotDirectory.empty())
                command.push_back("--snapshots=" + (machine.snapshotDirectory / kInstalledSetupProgram).string());
            command.push_back(std::string(kScriptFromInputOption));
        }
        return command;
    }
    return std::nullopt;
}

void runDownload(Plotter& plotter) {
    ProgramState& state = plotter.common;
    if (!ensureFilePresent(state, kDownloadBatchFile)) return;
    // Switched off after the check, so a missing batch file leaves the clock as it was; each path
    // past this line must reach `switchClockOn`.
    switchClockOff(state);
    state.machine.runProgram(batchFileCommand(state.machine, kDownloadBatchFile));
    switchClockOn(state);
}

void runOptionsSetup(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    std::optional<std::vector<std::string>> command = setupProgramCommand(plotter);
    // An empty command must be dealt with here, as it is dereferenced below.
    if (!command) {
        showErrorScreen(state, kSetupProgramFile);
        return;
    }
    switchClockOff(state);
    machine.setColours(state.parameters.textForeground, state.parameters.menuBackground);
    machine.clearScreen();
    machine.locate(13, 23);
    machine.print("Loading the configuration program");
    machine.showWhileBusy();
    machine.runProgram(*command);
    // Read before the clock and the beep, so that both find the new parameters in `state`.
    loadParameters(machine, state.parameters);
    switchClockOn(state);
    beepIfEnabled(state);
}

// USER.BAT is optional: without it the entry does nothing.
void runUserFunction(Plotter& plotter) {
    ProgramState& state = plotter.common;
    if (!state.machine.files.fileExists(kUserBatchFile)) return;
    runBatchFileFullScreen(state, kUserBatchFile);
    reloadAfterUserProgram(plotter);
}

void runDosShell(Plotter& plotter) {
    ProgramState& state = plotter.common;
    if (!ensureFilePresent(state, kShellBatchFile)) return;
    runBatchFileFullScreen(state, kShellBatchFile);
    reloadAfterUserProgram(plotter);
}

}  // namespace nimbra
