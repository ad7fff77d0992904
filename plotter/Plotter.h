#pragma once

#include <string>
#include <vector>

#include "common/ProgramState.h"
#include "plotter/PlotPicture.h"
#include "plotter/EchoList.h"

namespace nimbra {

// The lines of the file in the built-in text viewer (line 1 at index 1).
struct TextLineStore {
    std::vector<std::string> lines;
    int lineCount = 1;  // the number of the next free line
};

// The plotter's whole state for one run.
struct Plotter {
    explicit Plotter(Machine& machine) : common(machine) {}

    ProgramState common;
    EchoList echoes;
    std::string dataFileName;
    std::string plotTitle;
    std::string lastPlotTitle;
    int currentView = 0;
    bool returnToMainMenu = false;
    bool frameJustSaved = false;
    bool skipContinuePrompt = false;
    TextLineStore textLines;
    // Where the plotter itself is installed, to find the setup program beside it.
    std::string programDirectory;
};

// The program's screen, parameters and echoes, for drawing a view.
inline PlotPicture pictureOf(Plotter& plotter) {
    return {plotter.common.machine, plotter.common.parameters, plotter.echoes};
}

}  // namespace nimbra
