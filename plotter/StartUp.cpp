#include "StartUp.h"

#include <filesystem>

#include "Credits.h"
#include "ErrorScreen.h"
#include "KeysMouseTimer.h"
#include "MainMenu.h"
#include "MenuActions.h"
#include "ParameterRecord.h"
#include "ProgramServices.h"
#include "ZephoMenus.h"

namespace nimbra {

namespace {

constexpr char kBullet = static_cast<char>(249);  // the small centred dot of code page 437
constexpr int kMissingParametersStatus = 1;

std::string joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += argument;
    }
    return line;
}

}  // namespace

std::string commandLineDataFileName(std::string_view commandLine) {
    std::size_t first = commandLine.find_first_not_of(' ');
    std::string name(first == std::string_view::npos ? std::string_view() : commandLine.substr(first));
    std::size_t slash = name.rfind('/');
    for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i)
        if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
    return name;
}

std::string runningProgramDirectory() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

void showCredits(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    machine.setColours(15, state.parameters.menuBackground);
    machine.clearScreen();
    printInColour(machine, 8, 16, 15, kProgramTitle);
    printInColour(machine, 10, 27, 14, kAuthorsLine);
    printInColour(machine, 12, 19, 14, kPublicationLine);
    for (std::size_t i = 0; i < kDistributionLines.size(); ++i)
        printInColour(machine, 14 + static_cast<int>(i), 21, 14,
                      std::string(1, kBullet) + " " + std::string(kDistributionLines[i]) + " " + kBullet);
    printInColour(machine, 23, 24, 4, "Press a key or click to continue ...");
    waitKeyOrClick(state);
    machine.clearScreen();
}

void runZepho(Machine& machine, const std::vector<std::string>& arguments) {
    Plotter plotter(machine);
    ProgramState& state = plotter.common;
    plotter.programDirectory = runningProgramDirectory();

    machine.clearScreen();
    state.mousePresent = resetMouse(machine) > 0;
    state.frameNameMap = buildFrameNameMap();
    fillMenuTable(state.menus);
    if (!ensureFilePresent(state, kParameterFileName)) machine.endProgram(kMissingParametersStatus);
    loadParameters(machine, state.parameters);

    std::string dataFile = commandLineDataFileName(joined(arguments));
    if (!dataFile.empty()) {
        plotter.dataFileName = dataFile;
        displayDataFile(plotter);
    } else {
        showCredits(plotter);
    }
    mainMenuLoop(plotter);
}

}  // namespace nimbra
