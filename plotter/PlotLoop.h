#pragma once

#include <functional>

#include "plotter/Plotter.h"

namespace nimbra {

// The program draws a view: `currentView` names it from then on, so that frame capture
// can draw it again.
void showView(Plotter& plotter, int view);

// What ends the wait at the options prompt: a key or a click, after which the options
// follow, or a new plot drawn meanwhile, which gets the prompt and the title again.
enum class PromptWaitEnd { options, plotRedrawn };
using PromptWait = std::function<PromptWaitEnd()>;

// The prompt, the title and `wait`, then the magnify menu, again and again until the
// user goes back to the main menu.
void runPlotPrompts(Plotter& plotter, const PromptWait& wait);

// After the first full view: its captions, then the prompts, each waiting for a key or
// a click.
void plotLoop(Plotter& plotter);

}  // namespace nimbra
