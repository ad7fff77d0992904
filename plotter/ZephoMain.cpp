#include <string>
#include <vector>

#include "ProgramRun.h"
#include "StartUp.h"
#include "ZephoProgram.h"

int main(int argc, char** argv) {
    return nimbra::runProgram(nimbra::kZephoProgram, std::vector<std::string>(argv, argv + argc), nimbra::runZepho);
}
