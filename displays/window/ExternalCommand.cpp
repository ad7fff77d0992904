/*
 * Decides how a program started from the window gets a terminal. surroundingsHere reads the
 * environment once, externalCommand chooses from that record and collects the terminal programs
 * that exist, and inTerminalWindow builds the final argument vector for one of them.
 */
#include "displays/window/ExternalCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "displays/window/TerminalEmulators.h"

namespace nimbra {

namespace {

// A directory can pass the X_OK test too, hence the regular file check; the error code keeps a
// missing path from throwing.
bool mayExecute(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// The program as it is to be started: a name holding '/' as it stands, else the first
// executable of that name in the folders of `path`; empty when there is none.
std::string foundProgram(std::string_view program, std::string_view path) {
    if (program.find('/') != std::string_view::npos)
        return mayExecute(std::string(program)) ? std::string(program) : std::string();
    if (program.empty() || path.empty()) return {};
    for (;;) {
        std::size_t end = path.find(':');
        // An empty entry in PATH means the current folder, so "/bin:" tries /bin and then "." for
        // the name.
        std::string_view folder = path.substr(0, end);
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + std::string(program);
        if (mayExecute(candidate)) return candidate;
        if (end == std::string_view::npos) return {};
        path.remove_prefix(end + 1);
    }
}

// A program already found under the same path is skipped, so one named by TERMINAL keeps its first
// place and is not tried twice. Options are looked up by file name: /usr/bin/xterm is treated as
// xterm.
void addFound(std::vector<TerminalWindowProgram>& found, std::string_view name, const CommandSurroundings& here) {
    std::string path = foundProgram(name, here.path);
    if (path.empty()) return;
    auto same = [&path](const TerminalWindowProgram& program) { return program.path == path; };
    if (std::any_of(found.begin(), found.end(), same)) return;
    found.push_back({path, runOptionsOf(std::filesystem::path(name).filename().string())});
}

}  // namespace

CommandSurroundings surroundingsHere(OwnWindowRule opensOwnWindow) {
    CommandSurroundings here;
    here.opensOwnWindow = opensOwnWindow;
    if (const char* terminal = std::getenv(kTerminalVariable)) here.terminalVariable = terminal;
    if (const char* path = std::getenv("PATH")) here.path = path;
    here.startingTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    here.wayland = wayland && *wayland;
    return here;
}

// The order of the tests is the order of preference. With terminal windows found, argv is returned
// unwrapped beside them; the starting terminal is inherited only when the list is empty.
std::optional<ExternalCommand> externalCommand(const std::vector<std::string>& argv, const CommandSurroundings& here) {
    ExternalCommand command{argv, ChildInput::nothing, {}};
    if (here.opensOwnWindow != nullptr && here.opensOwnWindow(argv)) return command;
    if (!here.terminalVariable.empty()) addFound(command.terminalWindows, here.terminalVariable, here);
    for (const TerminalEmulator& known : kTerminalEmulators)
        if (here.wayland || !known.waylandOnly) addFound(command.terminalWindows, known.name, here);
    if (!command.terminalWindows.empty()) return command;
    if (here.startingTerminal) return ExternalCommand{argv, ChildInput::inherit, {}};
    return std::nullopt;
}

std::vector<std::string> inTerminalWindow(const TerminalWindowProgram& program, const std::vector<std::string>& command) {
    std::vector<std::string> argv{program.path};
    for (std::string_view option : program.runOptions) argv.emplace_back(option);
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

}  // namespace nimbra
