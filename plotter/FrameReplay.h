#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The help text of the frame replay menus; returns after a key or click.
void showFrameReplayHelp(Plotter& plotter);

// Main menu: the saved frames shown one by one or as a loop.
void replayFrames(Plotter& plotter);

}  // namespace nimbra
