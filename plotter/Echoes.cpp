#include "plotter/Echoes.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "common/ParameterRecord.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace {

constexpr int kFirstDrawnLevel = 1;
constexpr int kLastDrawnLevel = 4;
constexpr std::size_t kDrawnLevels = kLastDrawnLevel - kFirstDrawnLevel + 1;

// The drawn level 1-4 of a sample, 0 for any other level (a level that is not a whole
// number included).
int drawnLevel(float level) {
    if (!(level >= kFirstDrawnLevel && level <= kLastDrawnLevel)) return 0;
    int whole = static_cast<int>(level);
    return static_cast<float>(whole) == level ? whole : 0;
}

// The centre pixels at which a dot of one outline can change a pixel: the screen and a
// margin of the outline's radii around it, one slot each. A dot centred outside them
// draws nothing at all.
class DotCentres {
public:
    explicit DotCentres(const CircleOutline& outline)
        : marginX_(outline.radiusX), marginY_(outline.radiusY), width_(kGraphicsWidth + 2 * marginX_),
          height_(kGraphicsHeight + 2 * marginY_) {}

    std::size_t slotCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
    // The centre's slot, or slotCount() when no dot there shows.
    std::size_t slotOf(PixelPoint centre) const {
        int column = centre.x + marginX_, row = centre.y + marginY_;
        if (column < 0 || column >= width_ || row < 0 || row >= height_) return slotCount();
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column);
    }

private:
    int marginX_, marginY_, width_, height_;
};

// The pixel column or row of window coordinates, remembered for the last values seen:
// a data file holds at most a thousand latitudes and a thousand longitudes, so nearly
// every sample finds its coordinates here instead of dividing. The result is the
// graphics screen's own for exactly that value, so it is the same.
template <int (GraphicsScreen::*toPixelAxis)(double) const>
class AxisPixels {
public:
    explicit AxisPixels(const GraphicsScreen& graphics) : graphics_(graphics) {}

    int of(float value) {
        auto bits = std::bit_cast<std::uint32_t>(value);
        Slot& slot = slots_[(bits * kSpreadingFactor) >> (32 - kSlotBits)];
        if (!slot.filled || slot.bits != bits) slot = {bits, (graphics_.*toPixelAxis)(value), true};
        return slot.pixel;
    }

private:
    static constexpr int kSlotBits = 12;
    static constexpr std::uint32_t kSpreadingFactor = 2654435761u;
    struct Slot {
        std::uint32_t bits = 0;
        int pixel = 0;
        bool filled = false;
    };
    const GraphicsScreen& graphics_;
    std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

// A dot's centre in window coordinates, as drawn: x east and y south of home.
struct DotPlace {
    float x, y;
};

// The places, in file order, of the first sample of each level at each centre pixel that
// can show: the only dots that change the picture (see drawEchoes).
std::array<std::vector<DotPlace>, kDrawnLevels> firstDotsAtEachCentre(const GraphicsScreen& graphics,
                                                                       const CityEntry& home,
                                                                       const EchoList& echoes,
                                                                       const DotCentres& centres) {
    std::array<std::vector<DotPlace>, kDrawnLevels> firstDots;
    std::vector<std::uint8_t> levelsSeen(centres.slotCount(), 0);  // bit k - 1 for level k
    AxisPixels<&GraphicsScreen::pixelColumn> columns(graphics);
    AxisPixels<&GraphicsScreen::pixelRow> rows(graphics);
    for (std::size_t row = 1; row < echoes.count; ++row) {
        const EchoSample& sample = echoes.samples[row];
        int level = drawnLevel(sample.level);
        if (level == 0) continue;
        DotPlace place{home.longitude - sample.longitude, home.latitude - sample.latitude};
        std::size_t slot = centres.slotOf({columns.of(place.x), rows.of(place.y)});
        if (slot == centres.slotCount()) continue;
        auto bit = static_cast<std::uint8_t>(1 << (level - kFirstDrawnLevel));
        if ((levelsSeen[slot] & bit) != 0) continue;
        levelsSeen[slot] = static_cast<std::uint8_t>(levelsSeen[slot] | bit);
        firstDots[static_cast<std::size_t>(level - kFirstDrawnLevel)].push_back(place);
    }
    return firstDots;
}

}  // namespace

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
//   pixel is drawn. Dots that can show nothing (centred more than a radius off the
//   screen) are left out too.
void drawEchoes(const PlotPicture& picture) {
    GraphicsScreen& graphics = picture.machine.graphics;
    const ParameterRecord& parameters = picture.parameters;
    const CityEntry& home = parameters.home;
    const EchoList& echoes = picture.echoes;
    CircleOutline outline = graphics.circleOutline(kEchoDotRadius);
    DotCentres centres(outline);
    auto firstDots = firstDotsAtEachCentre(graphics, home, echoes, centres);
    for (int level = kFirstDrawnLevel; level <= kLastDrawnLevel; ++level) {
        int colour = parameters.colours[static_cast<std::size_t>(level)];
        for (DotPlace place : firstDots[static_cast<std::size_t>(level - kFirstDrawnLevel)]) {
            graphics.stampCircle(outline, graphics.toPixel(place.x, place.y), colour);
            graphics.paint(place.x, place.y, colour, colour);
        }
    }
}

}  // namespace nimbra
