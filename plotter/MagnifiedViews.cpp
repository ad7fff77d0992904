#include "plotter/MagnifiedViews.h"

#include "common/ProgramServices.h"
#include "plotter/MenuActions.h"
#include "plotter/PlotRendering.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace {
constexpr int kMagnifyMenu = 1;
enum MagnifyItem { kFullScaleItem = 5, kCaptureItem = 6 };
}  // namespace

void drawMagnifiedView(Plotter& plotter, int view) {
    Machine& machine = plotter.common.machine;
    const PlotView& window = kPlotViews[static_cast<std::size_t>(view)];
    machine.clearScreen();
    plotter.currentView = view;
    machine.setScreenMode(ScreenMode::graphics);
    machine.graphics.setWindow(window.x1, window.y1, window.x2, window.y2);
    drawCities(plotter);
    drawRangeRings(plotter, kMagnifiedViewRings);
    drawEchoes(plotter);
    drawCities(plotter);
}

// Items 1-4 draw the magnified views; a dismissed menu counts as " Main Menu ".
void runMagnifyMenu(Plotter& plotter) {
    int choice = showMenu(plotter.common, kMagnifyMenu);
    if (choice >= 1 && choice <= kLastMagnifiedView)
        drawMagnifiedView(plotter, choice);
    else if (choice == kFullScaleItem)
        drawFullView(plotter);
    else if (choice == kCaptureItem)
        captureFrame(plotter);
    else
        plotter.returnToMainMenu = true;
}

}  // namespace nimbra
