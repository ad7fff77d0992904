#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "host/CommandLine.h"
#include "host/ShellCompletion.h"
#include "machine/Machine.h"

namespace nimbra {

// The time a --clock value names, "YYYY-MM-DD HH:MM:SS"; false for any other text.
bool parseClock(const std::string& text, CalendarDate& date, TimeOfDay& time);
bool isClock(std::string_view text);
// The displays --display names.
inline constexpr std::array<std::string_view, 3> kDisplayNames{"window", "terminal", "headless"};

// The options of the screen run every program takes, and --help and --version; every
// program's description names them, after its own. The hidden --completion=SHELL prints
// the shell completions the build installs.
inline constexpr std::array<OptionRow, 8> kSharedOptionRows{{
    {.name = "display",
     .valueName = "KIND",
     .description = "show the screens in a window, on the terminal, or nowhere (headless); without it, a window when "
                    "one can be opened, otherwise the terminal",
     .expected = "window, terminal or headless",
     .choices = kDisplayNames},
    {.name = "script",
     .valueName = "FILE",
     .description = "run headless, taking the input from FILE, one step a line (see the manual page)",
     .completes = ValueCompletion::files},
    {.name = "snapshots",
     .valueName = "DIRECTORY",
     .description = "where the snapshots of a headless run and its events.log go; without it, the working directory",
     .completes = ValueCompletion::directories},
    {"clock", "TIME", "start the headless clock at TIME, written \"YYYY-MM-DD HH:MM:SS\"", isClock,
     "a time written \"YYYY-MM-DD HH:MM:SS\""},
    {"sample", "",
     "work in your own copy of the sample directory, made from the installed one on first use: $NIMBRA_WORK, "
     "otherwise ~/.local/share/nimbra/sample"},
    {"help", "", "show this help and exit", nullptr, {}, printUsage, {}, true},
    {"version", "", "show the program's name, version, copyright and licence and exit", nullptr, {}, printVersion, {},
     true},
    {.name = "completion",
     .valueName = "SHELL",
     .description = "print the program's completion for SHELL, bash or zsh, and exit",
     .expected = "bash or zsh",
     .job = printCompletion,
     .overridesOthers = true,
     .choices = kCompletionShells,
     .hidden = true},
}};

inline constexpr std::array<UsageLine, 3> kSharedStatusLines{{
    {"2", "a wrong command line, a script that cannot be read, or no display that can be opened"},
    {"3", "a script that ran out while the program waited for input"},
    {"70", "an internal error"},
}};

inline constexpr std::span<const OptionRow> kSharedOptions{kSharedOptionRows};
// The exit statuses every program shares, for the usage text.
inline constexpr std::span<const UsageLine> kSharedStatuses{kSharedStatusLines};

}  // namespace nimbra
