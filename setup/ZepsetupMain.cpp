#include <string>
#include <vector>

#include "launch/ProgramRun.h"
#include "setup/SetupDialogue.h"
#include "setup/ZepsetupProgram.h"

// The configuration program: it takes no arguments besides the package's own options
// and works in the current directory.
int main(int argc, char** argv) {
    std::vector<std::string> commandLine(argv, argv + argc);
    return nimbra::runProgram(nimbra::kZepsetupProgram, commandLine,
                              [](nimbra::Machine& machine, const nimbra::CommandLine&) {
                                  nimbra::SetupState state(machine);
                                  nimbra::runSetup(state);
                              });
}
