#include "displays/window/ExternalCommand.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>


namespace nimbra {

const std::array<TerminalProgram, 10> kTerminalPrograms = {{
    {"x-terminal-emulator", {"-e"}},
    {"gnome-terminal", {"--wait", "--"}},
    {"konsole", {"--nofork", "-e"}},
    {"xfce4-terminal", {"--disable-server", "-x"}},
    {"terminator", {"--no-dbus", "-x"}},
    {"alacritty", {"-e"}},
    {"kitty", {}},
    {"foot", {}},
    {"xterm", {"-e"}},
    {"urxvt", {"-e"}},
}};

namespace {

// The option a terminal window program not in the table is taken to run a command with.
constexpr std::string_view kCommonRunOption = "-e";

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
        std::string_view folder = path.substr(0, end);
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + std::string(program);
        if (mayExecute(candidate)) return candidate;
        if (end == std::string_view::npos) return {};
        path.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> runOptionsOf(std::string_view program) {
    std::string name = std::filesystem::path(program).filename().string();
    for (const TerminalProgram& known : kTerminalPrograms)
        if (known.name == name) return known.runOptions;
    return {kCommonRunOption};
}

ExternalCommand inTerminalWindow(const std::string& terminal, std::string_view name,
                                 const std::vector<std::string>& argv) {
    ExternalCommand command{{terminal}, ChildInput::nothing};
    for (std::string_view option : runOptionsOf(name)) command.argv.emplace_back(option);
    command.argv.insert(command.argv.end(), argv.begin(), argv.end());
    return command;
}

}  // namespace

CommandSurroundings surroundingsHere(OwnWindowRule opensOwnWindow) {
    CommandSurroundings here;
    here.opensOwnWindow = opensOwnWindow;
    if (const char* terminal = std::getenv(kTerminalVariable)) here.terminalVariable = terminal;
    if (const char* path = std::getenv("PATH")) here.path = path;
    here.startingTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    return here;
}

std::optional<ExternalCommand> externalCommand(const std::vector<std::string>& argv, const CommandSurroundings& here) {
    if (here.opensOwnWindow != nullptr && here.opensOwnWindow(argv)) return ExternalCommand{argv, ChildInput::nothing};
    if (!here.terminalVariable.empty()) {
        std::string terminal = foundProgram(here.terminalVariable, here.path);
        if (!terminal.empty()) return inTerminalWindow(terminal, here.terminalVariable, argv);
    }
    for (const TerminalProgram& known : kTerminalPrograms) {
        std::string terminal = foundProgram(known.name, here.path);
        if (!terminal.empty()) return inTerminalWindow(terminal, known.name, argv);
    }
    if (here.startingTerminal) return ExternalCommand{argv, ChildInput::inherit};
    return std::nullopt;
}

}  // namespace nimbra
