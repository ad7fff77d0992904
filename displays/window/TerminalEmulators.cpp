#include "displays/window/TerminalEmulators.h"

namespace nimbra {

// x-terminal-emulator takes -e and the command as its arguments, whichever program it
// is. A program that may hand the command to a window it already has open returns at
// once; the wrapper that runs the command tells its end all the same. Where a program
// has an option to run on its own, without a session bus, it is given.
// mate-terminal's and xfce4-terminal's -e take one string: -x takes the command.
const std::array<TerminalEmulator, 12> kTerminalEmulators = {{
    {"x-terminal-emulator", {"-e"}},
    {"gnome-terminal", {"--wait", "--"}},
    {"konsole", {"--nofork", "-e"}},
    {"xfce4-terminal", {"--disable-server", "-x"}},
    {"mate-terminal", {"--disable-factory", "-x"}},
    {"lxterminal", {"-e"}},
    {"terminator", {"--no-dbus", "-x"}},
    {"alacritty", {"-e"}},
    {"kitty", {}},
    {"foot", {}, true},
    {"xterm", {"-e"}},
    {"urxvt", {"-e"}},
}};

std::vector<std::string_view> runOptionsOf(std::string_view name) {
    for (const TerminalEmulator& known : kTerminalEmulators)
        if (known.name == name) return known.runOptions;
    return {kCommonRunOption};
}

}  // namespace nimbra
