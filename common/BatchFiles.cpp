/*
 * Runs a user's batch file through the shell, with the clock stopped for the whole run so that the
 * two do not share the screen.
 */
#include "common/BatchFiles.h"

#include <filesystem>
#include <optional>

#include "common/ProgramServices.h"

namespace nimbra {

std::vector<std::string> batchFileCommand(const Machine& machine, std::string_view name) {
    std::optional<std::filesystem::path> found = machine.files.find(name);
    // A name that finds no file goes to the shell as given, which leaves the failure to the shell.
    return {"/bin/sh", found ? found->filename().string() : std::string(name)};
}

void runBatchFileFullScreen(ProgramState& state, std::string_view name) {
    switchClockOff(state);
    state.machine.clearScreen();
    state.machine.runProgram(batchFileCommand(state.machine, name));
    state.machine.clearScreen();
    switchClockOn(state);
}

}  // namespace nimbra
