#pragma once

#include "plotter/Plotter.h"
#include "plotter/WatchRequest.h"

namespace nimbra {

// zepho --watch=DIR [--view=N] on a display: the plot of the newest data file of DIR in
// view N, titled with the file's name and time, with the plot loop's prompt and magnify
// menu; whenever a newer data file lands in DIR it is plotted in the view on the screen.
// The menu's Main Menu comes back to view N; Esc at the prompt ends the program (status
// 0). A file that cannot be read is skipped and reported when the program ends; DIR
// missing, or going while it is watched, ends it with status 1. Never returns.
[[noreturn]] void watchOnScreen(Plotter& plotter, const WatchRequest& request);

}  // namespace nimbra
