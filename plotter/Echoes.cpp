#include "plotter/Echoes.h"

#include "common/ParameterRecord.h"
#include "plotter/FirstDots.h"
#include "plotter/PlotView.h"

namespace nimbra {

void drawFilledDot(GraphicsScreen& graphics, double x, double y, double radius, int colour) {
    graphics.circle(x, y, radius, colour);
    graphics.paint(x, y, colour, colour);
}

// Level by level, so that heavier echoes are painted over lighter ones. Row 0 holds the
// file's first item (often a date header) and is never drawn.
//
// The picture is that of drawFilledDot for every sample of level k = 1 to 4, in file
// order, reached in less time by two shortcuts that change no pixel:
// - The outline is stamped from one made once for the view: the pixels `circle` draws,
//   clipping included.
// - While level k is drawn, only its colour is painted, and after a dot its outline and
//   its centre pixel have that colour (the fill, when it starts, starts at the centre;
//   when it does not, the centre had the colour already). A later dot of level k on the
//   same centre pixel would paint its outline over that colour and find its fill's
//   start pixel in the border colour, so only the first dot of each level at each centre
//   pixel is drawn (FirstDots). Dots that can show nothing (centred more than a radius
//   off the screen) are left out too.
// - A dot's fill, where nothing inside its outline has its colour yet, is the outline's
//   interior (stampFilledDot).
void drawEchoes(const PlotPicture& picture) {
    GraphicsScreen& graphics = picture.machine.graphics;
    CircleOutline outline = graphics.circleOutline(kEchoDotRadius);
    if (picture.gatheredDots != nullptr) {
        drawFirstDots(graphics, picture.parameters, outline, *picture.gatheredDots);
        return;
    }
    FirstDots dots(graphics, picture.parameters.home, outline);
    dots.addList(picture.echoes);
    drawFirstDots(graphics, picture.parameters, outline, dots);
}

void drawFirstDots(GraphicsScreen& graphics, const ParameterRecord& parameters, const CircleOutline& outline,
                   const FirstDots& dots) {
    for (int level = kFirstDrawnLevel; level <= kLastDrawnLevel; ++level) {
        int colour = parameters.colours[static_cast<std::size_t>(level)];
        for (std::size_t i = 0; i < dots.countOfLevel(level); ++i)
            graphics.stampFilledDot(outline, dots.centre(level, i), colour);
    }
}

}  // namespace nimbra
