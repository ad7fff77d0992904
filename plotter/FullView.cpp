#include "plotter/MagnifiedViews.h"
#include "plotter/PlotRendering.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace {
constexpr int kOuterFrameColour = 5;  // magenta, fixed
constexpr int kInnerFrameColour = 6;  // brown, fixed
}  // namespace

void drawFullView(Plotter& plotter) {
    Machine& machine = plotter.common.machine;
    const PlotView& view = kPlotViews[kFullView];
    machine.clearScreen();
    plotter.currentView = kFullView;
    machine.setScreenMode(ScreenMode::graphics);
    machine.graphics.setWindow(view.x1, view.y1, view.x2, view.y2);
    machine.graphics.rectangle(-30, -20, 20, 20, kOuterFrameColour);
    machine.graphics.rectangle(-29.5, -19.5, 19.5, 19.5, kInnerFrameColour);

    drawLegend(plotter);
    drawCities(plotter);
    drawCityLabels(plotter);
    drawRangeRings(plotter, kFullViewRings);
    drawRingCaption(plotter);
    drawNorthPointer(plotter);
    drawEchoes(plotter);
    // The overlays again, on top of the echoes; the frames are not drawn again.
    drawCities(plotter);
    drawCityLabels(plotter);
    drawRangeRings(plotter, kFullViewRings);
    drawLegend(plotter);
    drawNorthPointer(plotter);
    drawRingCaption(plotter);
}

void drawView(Plotter& plotter, int view) {
    if (view == kFullView)
        drawFullView(plotter);
    else
        drawMagnifiedView(plotter, view);
}

}  // namespace nimbra
