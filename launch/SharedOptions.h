#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "host/CommandLine.h"
#include "machine/Machine.h"

namespace nimbra {

// The time a --clock value names, "YYYY-MM-DD HH:MM:SS"; false for any other text.
bool parseClock(const std::string& text, CalendarDate& date, TimeOfDay& time);
bool isClock(std::string_view text);
// The displays --display names.
bool isDisplayName(std::string_view text);

// The options of the screen run every program takes, and --help and --version; every
// program's description names them, after its own.
inline constexpr std::array<OptionRow, 7> kSharedOptionRows{{
    {"display", "KIND",
     "show the screens in a window, on the terminal, or nowhere (headless); without it, a window when one can be "
     "opened, otherwise the terminal",
     isDisplayName, "window, terminal or headless"},
    {"script", "FILE",
     "run headless, taking the input from FILE, one step a line; - reads the steps from standard input as the "
     "program asks for them (see the manual page)"},
    {"snapshots", "DIRECTORY",
     "where the snapshots of a headless run and its events.log go; without it, the working directory"},
    {"clock", "TIME", "start the headless clock at TIME, written \"YYYY-MM-DD HH:MM:SS\"", isClock,
     "a time written \"YYYY-MM-DD HH:MM:SS\""},
    {"sample", "",
     "work in your own copy of the sample directory, made from the installed one on first use: $NIMBRA_WORK, "
     "otherwise ~/.local/share/nimbra/sample"},
    kHelpOption,
    kVersionOption,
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
