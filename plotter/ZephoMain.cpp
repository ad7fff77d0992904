#include <string>
#include <vector>

#include "BatchRender.h"
#include "FrameGif.h"
#include "ProgramRun.h"
#include "StartUp.h"

int main(int argc, char** argv) {
    std::vector<std::string> commandLine(argv, argv + argc);
    if (nimbra::isBatchRender(commandLine)) return nimbra::renderToPng(commandLine);
    if (nimbra::isFrameGif(commandLine)) return nimbra::writeFrameGif(commandLine);
    return nimbra::runProgram(commandLine, [](nimbra::Machine& machine, const std::vector<std::string>& arguments) {
        nimbra::runZepho(machine, arguments);
    });
}
