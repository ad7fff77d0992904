#include "ExternalCommand.h"

#include <unistd.h>

namespace nimbra {

namespace {
// The desktop's chosen terminal window program, with its option for what to run.
constexpr const char* kTerminalWindow = "x-terminal-emulator";
constexpr const char* kRunOption = "-e";
}  // namespace

ExternalCommand externalCommand(const std::vector<std::string>& argv, StartedFrom startedFrom) {
    if (startedFrom == StartedFrom::terminal) return {argv, ChildInput::inherit};
    ExternalCommand command{{kTerminalWindow, kRunOption}, ChildInput::nothing};
    command.argv.insert(command.argv.end(), argv.begin(), argv.end());
    return command;
}

StartedFrom startedFromHere() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? StartedFrom::terminal : StartedFrom::desktop;
}

}  // namespace nimbra
