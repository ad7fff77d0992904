#include <string>
#include <vector>

#include "launch/ProgramRun.h"
#include "utility/UtilityStartUp.h"
#include "utility/ZeptolProgram.h"

// The file control utility: it takes no arguments besides the package's own options and
// works in the current directory.
int main(int argc, char** argv) {
    std::vector<std::string> commandLine(argv, argv + argc);
    return nimbra::runProgram(nimbra::kZeptolProgram, commandLine,
                              [](nimbra::Machine& machine, const nimbra::CommandLine&) {
                                  nimbra::runZeptol(machine);
                              });
}
