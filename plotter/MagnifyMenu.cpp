#include "plotter/MagnifyMenu.h"

#include "common/ProgramServices.h"
#include "plotter/FrameCapture.h"
#include "plotter/PlotView.h"
#include "plotter/PlotLoop.h"

namespace nimbra {

namespace {
constexpr int kMagnifyMenu = 1;
enum MagnifyItem { kFullScaleItem = 5, kCaptureItem = 6 };
}  // namespace

// Items 1-4 draw the magnified views; a dismissed menu counts as " Main Menu ".
void runMagnifyMenu(Plotter& plotter) {
    int choice = showMenu(plotter.common, kMagnifyMenu);
    if (choice >= 1 && choice <= kLastMagnifiedView)
        showView(plotter, choice);
    else if (choice == kFullScaleItem)
        showView(plotter, kFullView);
    else if (choice == kCaptureItem)
        captureFrame(plotter);
    else
        plotter.returnToMainMenu = true;
}

}  // namespace nimbra
