/*
 * Draws one magnified view: the window is set first, then come cities, rings and echoes. Only the
 * cities are drawn again afterwards, so echoes may cover the rings.
 */
#include "plotter/MagnifiedViews.h"

#include "plotter/Cities.h"
#include "plotter/Echoes.h"
#include "plotter/MapOverlays.h"
#include "plotter/PlotView.h"

namespace nimbra {

void drawMagnifiedView(const PlotPicture& picture, int view) {
    Machine& machine = picture.machine;
    // The view number is the index itself, unchecked here, so the caller must pass a valid one.
    const PlotView& window = kPlotViews[static_cast<std::size_t>(view)];
    machine.clearScreen();
    machine.setScreenMode(ScreenMode::graphics);
    machine.graphics.setWindow(window.x1, window.y1, window.x2, window.y2);
    drawCities(picture);
    drawRangeRings(picture, kMagnifiedViewRings);
    drawEchoes(picture);
    drawCities(picture);
}

}  // namespace nimbra
