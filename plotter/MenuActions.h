#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The actions of the main menu and the magnify menu, each with its own file.
void displayDataFile(Plotter& plotter);     // DataFileLoading.cpp
void selectDataFile(Plotter& plotter);      // DataFileSelection.cpp
void runDownload(Plotter& plotter);         // ExternalPrograms.cpp
void displayTextFile(Plotter& plotter);     // TextFileDisplay.cpp
void replayFrames(Plotter& plotter);        // FrameReplay.cpp
void runCalculatorMenu(Plotter& plotter);   // calculators/CalculatorMenu.cpp
void runOptionsSetup(Plotter& plotter);     // ExternalPrograms.cpp
void runUserFunction(Plotter& plotter);     // ExternalPrograms.cpp
void runDosShell(Plotter& plotter);         // ExternalPrograms.cpp
void showHelpDocument(Plotter& plotter);    // TextViewer.cpp
void captureFrame(Plotter& plotter);        // FrameCapture.cpp

}  // namespace nimbra
