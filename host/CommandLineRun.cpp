/*
 * Turns a program's arguments into one job call and its exit status; a wrong command line ends the
 * run before a job is chosen.
 */
#include "host/CommandLineRun.h"

#include "host/ProgramMessages.h"

namespace nimbra {

bool takeCommandLine(const ProgramDescription& program, const std::vector<std::string>& arguments,
                     CommandLine& commandLine) {
    // The name is set before parsing, so the report of a wrong command line below already carries
    // it.
    setProgramName(program.name);
    std::string error;
    if (parseCommandLine(program, arguments, commandLine, error)) return true;
    reportCommandLineProblem(program, error);
    return false;
}

int runCommandLineJobs(const ProgramDescription& program, const std::vector<std::string>& arguments,
                       OptionJob mainJob) {
    CommandLine commandLine;
    if (!takeCommandLine(program, arguments, commandLine)) return kCommandLineStatus;
    const OptionRow* job = requestedJob(program, commandLine);
    return (job != nullptr ? job->job : mainJob)(program, commandLine);
}

}  // namespace nimbra
