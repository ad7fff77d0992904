/*
 * Hands the command line, program name first, to runProgram and returns its result as exit status.
 */
#include <string>
#include <vector>

#include "launch/ProgramRun.h"
#include "plotter/StartUp.h"
#include "plotter/ZephoProgram.h"

int main(int argc, char** argv) {
    return nimbra::runProgram(nimbra::kZephoProgram, std::vector<std::string>(argv, argv + argc), nimbra::runZepho);
}
