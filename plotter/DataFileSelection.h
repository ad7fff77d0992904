#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The typed-name screen behind "Other": `dataFileName` becomes the typed text, which
// may hold a path; a name that is not there shows the missing-file screen.
void askDataFileName(Plotter& plotter);

// Main menu: the list of data files to choose the one plotted next.
void selectDataFile(Plotter& plotter);

}  // namespace nimbra
