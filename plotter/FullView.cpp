/*
 * Draws the whole map in its own window: two frames, then the overlays, the echoes and the
 * overlays once more, so that echoes do not hide them.
 */
#include "plotter/FullView.h"

#include "machine/StandardColours.h"
#include "plotter/Cities.h"
#include "plotter/Echoes.h"
#include "plotter/MapOverlays.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace {
constexpr int kOuterFrameColour = kMagenta;  // fixed
constexpr int kInnerFrameColour = kBrown;    // fixed
}  // namespace

void drawFullView(const PlotPicture& picture) {
    Machine& machine = picture.machine;
    const PlotView& view = kPlotViews[kFullView];
    machine.clearScreen();
    machine.setScreenMode(ScreenMode::graphics);
    // The frames and the map parts use window coordinates, so the window has to be set before the
    // first of them is drawn.
    machine.graphics.setWindow(view.x1, view.y1, view.x2, view.y2);
    machine.graphics.rectangle(-30, -20, 20, 20, kOuterFrameColour);
    // Half a unit inside the outer frame on each side; the legend box is closed by this
    // rectangle's top and left sides.
    machine.graphics.rectangle(-29.5, -19.5, 19.5, 19.5, kInnerFrameColour);

    drawLegend(picture);
    drawCities(picture);
    drawCityLabels(picture);
    drawRangeRings(picture, kFullViewRings);
    drawRingCaption(picture);
    drawNorthPointer(picture);
    drawEchoes(picture);
    // The overlays again, on top of the echoes; the frames are not drawn again.
    drawCities(picture);
    drawCityLabels(picture);
    drawRangeRings(picture, kFullViewRings);
    drawLegend(picture);
    drawNorthPointer(picture);
    drawRingCaption(picture);
}

}  // namespace nimbra
