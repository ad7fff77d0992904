#include "ParameterRecord.h"
#include "PlotRendering.h"
#include "PlotView.h"

namespace nimbra {

namespace {

constexpr int kFirstDrawnLevel = 1;
constexpr int kLastDrawnLevel = 4;

// True when no pixel of a dot of `radiusPixels` about `centre` can be on the screen, so
// that drawing it would change nothing; two pixels of margin cover every rounding.
bool whollyOffScreen(PixelPoint centre, double radiusPixels) {
    int reach = static_cast<int>(radiusPixels) + 2;
    return centre.x + reach < 0 || centre.x - reach >= kGraphicsWidth || centre.y + reach < 0 ||
           centre.y - reach >= kGraphicsHeight;
}

}  // namespace

void drawFilledDot(GraphicsScreen& graphics, double x, double y, double radius, int colour) {
    graphics.circle(x, y, radius, colour);
    graphics.paint(x, y, colour, colour);
}

// Level by level, so that heavier echoes are painted over lighter ones. Row 0 holds the
// file's first item (often a date header) and is never drawn.
void drawEchoes(Plotter& plotter) {
    GraphicsScreen& graphics = plotter.common.machine.graphics;
    const ParameterRecord& parameters = plotter.common.parameters;
    const CityEntry& home = parameters.home;
    const EchoList& echoes = plotter.echoes;
    double radiusPixels = kEchoDotRadius * graphics.pixelsPerUnitX();
    for (int level = kFirstDrawnLevel; level <= kLastDrawnLevel; ++level) {
        float wanted = static_cast<float>(level);
        int colour = parameters.colours[static_cast<std::size_t>(level)];
        for (std::size_t row = 1; row < echoes.count; ++row) {
            const EchoSample& sample = echoes.samples[row];
            if (sample.level != wanted) continue;
            float x = home.longitude - sample.longitude;
            float y = home.latitude - sample.latitude;
            if (whollyOffScreen(graphics.toPixel(x, y), radiusPixels)) continue;
            drawFilledDot(graphics, x, y, kEchoDotRadius, colour);
        }
    }
}

}  // namespace nimbra
