#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The help text of the frame capture screen; returns after a key or click.
void showFrameCaptureHelp(Plotter& plotter);

}  // namespace nimbra
