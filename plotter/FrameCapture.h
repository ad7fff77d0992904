#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The help text of the frame capture screen; returns after a key or click.
void showFrameCaptureHelp(Plotter& plotter);

// Magnify menu: saves the view last drawn as one of the nine frames.
void captureFrame(Plotter& plotter);

}  // namespace nimbra
