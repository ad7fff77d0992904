/*
 * Decides where an external program runs and builds the matching command line and input setting.
 * runPlaceHere picks the place from this process's standard streams and PATH, and externalCommand
 * turns that place into arguments.
 */
#include "ExternalCommand.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace nimbra {

namespace {
// The desktop's chosen terminal window program, with its option for what to run.
constexpr const char* kTerminalWindow = "x-terminal-emulator";
constexpr const char* kRunOption = "-e";

bool onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        std::size_t end = rest.find(':');
        std::string_view folder = rest.substr(0, end);
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + std::string(program);
        if (access(candidate.c_str(), X_OK) == 0) return true;
        // The last folder has no colon behind it; without this stop, npos + 1 would wrap to 0 and
        // the same folder would be tried forever.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}
}  // namespace

ExternalCommand externalCommand(const std::vector<std::string>& argv, RunPlace place) {
    switch (place) {
        case RunPlace::startingTerminal:
            return {argv, ChildInput::inherit};
        case RunPlace::terminalWindow: {
            ExternalCommand command{{kTerminalWindow, kRunOption}, ChildInput::nothing};
            // The program's own arguments follow the option unchanged: {"ls", "-l"} becomes
            // {"x-terminal-emulator", "-e", "ls", "-l"}.
            command.argv.insert(command.argv.end(), argv.begin(), argv.end());
            return command;
        }
        case RunPlace::unseen:
            break;
    }
    return {argv, ChildInput::nothing};
}

RunPlace runPlaceHere() {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return RunPlace::startingTerminal;
    return onPath(kTerminalWindow) ? RunPlace::terminalWindow : RunPlace::unseen;
}

}  // namespace nimbra
