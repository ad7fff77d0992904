#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace nimbra {

// A terminal window program and the options after which the rest of its arguments are
// the command it runs, as its own --help gives them.
struct TerminalEmulator {
    std::string_view name;
    std::vector<std::string_view> runOptions;
    bool waylandOnly = false;  // shows windows only on a Wayland desktop
};

// The desktop's chosen terminal window program first, then the common ones, in the
// order they are tried.
extern const std::array<TerminalEmulator, 12> kTerminalEmulators;

// The option a terminal window program not in the table is taken to run a command with.
inline constexpr std::string_view kCommonRunOption = "-e";

// The run options of the program named `name` (a file name, no folder).
std::vector<std::string_view> runOptionsOf(std::string_view name);

}  // namespace nimbra
