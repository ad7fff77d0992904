#include "plotter/FirstDots.h"

#include <bit>

namespace nimbra {

namespace {

constexpr std::size_t kTenthsValues = 1000;  // three digits

// The drawn level 1-4 of a sample, 0 for any other level (a level that is not a whole
// number included).
int drawnLevel(float level) {
    if (!(level >= kFirstDrawnLevel && level <= kLastDrawnLevel)) return 0;
    int whole = static_cast<int>(level);
    return static_cast<float>(whole) == level ? whole : 0;
}

// The pixel column or row of window coordinates, remembered for the last values seen:
// samples loaded from a file hold at most a thousand latitudes and a thousand
// longitudes, so nearly every sample finds its coordinates here instead of dividing. The
// result is the graphics screen's own for exactly that value, so it is the same.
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

}  // namespace

FirstDots::FirstDots(const GraphicsScreen& graphics, const CityEntry& home, const CircleOutline& outline)
    : graphics_(graphics), home_(home), marginX_(outline.radiusX), marginY_(outline.radiusY),
      width_(kGraphicsWidth + 2 * marginX_), height_(kGraphicsHeight + 2 * marginY_),
      slotCount_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)), levelsSeen_(slotCount_, 0) {
    // One more than there are slots: a level seen at every slot still writes its next
    // centre, uncounted, at each repeat.
    for (auto& slots : slots_) slots.reset(new std::uint32_t[slotCount_ + 1]);
}

PixelPoint FirstDots::centre(int level, std::size_t i) const {
    std::uint32_t slot = slots_[levelIndex(level)][i];
    return {static_cast<int>(slot % static_cast<std::uint32_t>(width_)) - marginX_,
            static_cast<int>(slot / static_cast<std::uint32_t>(width_)) - marginY_};
}

// The centre's slot, or slotCount_ when no dot there shows.
std::size_t FirstDots::slotOf(PixelPoint centre) const {
    int column = centre.x + marginX_, row = centre.y + marginY_;
    if (column < 0 || column >= width_ || row < 0 || row >= height_) return slotCount_;
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column);
}

void FirstDots::addList(const EchoList& echoes) {
    AxisPixels<&GraphicsScreen::pixelColumn> columns(graphics_);
    AxisPixels<&GraphicsScreen::pixelRow> rows(graphics_);
    for (std::size_t row = 1; row < echoes.count; ++row) {
        const EchoSample& sample = echoes.samples[row];
        int level = drawnLevel(sample.level);
        if (level == 0) continue;
        PixelPoint centre{columns.of(home_.longitude - sample.longitude), rows.of(home_.latitude - sample.latitude)};
        std::size_t slot = slotOf(centre);
        if (slot != slotCount_) note(level, slot);
    }
    firstItemSeen_ = true;
}

// Each of the thousand coordinate values of items is placed once, as a sample of it
// would be (sampleOf), and the slot of a centre is the sum of its row's and column's
// parts, slotCount_ or more where it cannot show.
void FirstDots::addItems(std::span<const EchoDigits> items) {
    if (items.empty()) return;
    if (!firstItemSeen_) {
        firstItemSeen_ = true;
        items = items.subspan(1);
    }
    if (columnSlots_.empty()) {
        columnSlots_.resize(kTenthsValues);
        rowSlots_.resize(kTenthsValues);
        for (std::size_t tenths = 0; tenths < kTenthsValues; ++tenths) {
            EchoSample sample = sampleOf({static_cast<std::uint16_t>(tenths), static_cast<std::uint16_t>(tenths), 0});
            int column = graphics_.pixelColumn(home_.longitude - sample.longitude) + marginX_;
            int row = graphics_.pixelRow(home_.latitude - sample.latitude) + marginY_;
            columnSlots_[tenths] = column >= 0 && column < width_ ? static_cast<std::size_t>(column) : slotCount_;
            rowSlots_[tenths] = row >= 0 && row < height_
                                    ? static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)
                                    : slotCount_;
        }
    }
    for (EchoDigits item : items) {
        if (item.level < kFirstDrawnLevel || item.level > kLastDrawnLevel) continue;
        std::size_t slot = rowSlots_[item.latitudeTenths] + columnSlots_[item.longitudeTenths];
        if (slot < slotCount_) note(item.level, slot);
    }
}

}  // namespace nimbra
