#pragma once

#include <functional>
#include <string>
#include <vector>

#include "displays/window/ExternalCommand.h"

namespace nimbra {

// What became of a command run in terminal windows.
struct TerminalWindowRun {
    bool ran = false;
    int status = 0;                  // the command's exit status, when it ran
    std::vector<std::string> tried;  // the programs tried, in order
};

// How long a terminal window program that ended well may take to start the command in
// a window it handed the command to, before the next program is tried.
inline constexpr int kCommandStartLimitMilliseconds = 10'000;

// Runs `argv` in `directory` in the first of `programs` that runs it, and waits until
// the command has ended, not only the program that opened the window: a program that
// hands the command to a window it has open returns at once. A program that ends
// without having started the command (it failed, or did not start it within the limit)
// is followed by the next. `meanwhile` is called again and again while waiting, each
// call returning after a short while.
TerminalWindowRun runInTerminalWindows(const std::vector<TerminalWindowProgram>& programs,
                                       const std::vector<std::string>& argv, const std::string& directory,
                                       const std::function<void()>& meanwhile);

}  // namespace nimbra
