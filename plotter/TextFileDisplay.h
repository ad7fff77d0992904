#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// Main menu: a text file chosen from the list, shown by the viewer the parameters choose.
void displayTextFile(Plotter& plotter);

}  // namespace nimbra
