/*
 * Tries the terminal window programs in order until one has run the command. Each try wraps the
 * command in a new CommandEndReport, and that report, not the end of the terminal program, decides
 * whether the command started and ended and with what status.
 */
#include "displays/window/TerminalWindowRun.h"

#include <chrono>

#include "displays/window/CommandEndReport.h"

namespace nimbra {

TerminalWindowRun runInTerminalWindows(const std::vector<TerminalWindowProgram>& programs,
                                       const std::vector<std::string>& argv, const std::string& directory,
                                       const std::function<void()>& meanwhile) {
    using Clock = std::chrono::steady_clock;
    using State = CommandEndReport::State;
    TerminalWindowRun run;
    for (const TerminalWindowProgram& program : programs) {
        run.tried.push_back(program.path);
        CommandEndReport report;
        // Without a usable report no start could be noticed, so the whole run is given up.
        if (!report.ready()) return run;
        std::vector<std::string> command = inTerminalWindow(program, report.wrapped(argv, directory));
        int status = runAndWait(command, directory, ChildInput::nothing, [&] {
            meanwhile();
            report.state();
        });
        // The wait applies only after status 0; a program that failed is passed over at once
        // unless the command has started.
        Clock::time_point startLimit = Clock::now() + std::chrono::milliseconds(kCommandStartLimitMilliseconds);
        while (status == 0 && report.state() == State::notStarted && Clock::now() < startLimit) meanwhile();
        // Once started, the command is waited for without a limit.
        if (report.state() == State::notStarted) continue;
        while (report.state() != State::ended) meanwhile();
        run.ran = true;
        run.status = report.status();
        return run;
    }
    return run;
}

}  // namespace nimbra
