/*
 * Picks the drawer by view number; whatever is not kFullView goes on to the magnified drawer
 * unchanged.
 */
#include "plotter/ViewDrawing.h"

#include "plotter/FullView.h"
#include "plotter/MagnifiedViews.h"
#include "plotter/PlotView.h"

namespace nimbra {

void drawView(const PlotPicture& picture, int view) {
    if (view == kFullView)
        drawFullView(picture);
    else
        drawMagnifiedView(picture, view);
}

}  // namespace nimbra
