#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "plotter/EchoDecoding.h"
#include "plotter/EchoList.h"
#include "machine/GraphicsScreen.h"
#include "common/ParameterRecord.h"

namespace nimbra {

inline constexpr int kFirstDrawnLevel = 1;
inline constexpr int kLastDrawnLevel = 4;
inline constexpr std::size_t kDrawnLevels = kLastDrawnLevel - kFirstDrawnLevel + 1;

// The centre pixels, in file order, of the first sample of each level 1-4 at each centre
// pixel that can show (the screen and a margin of the dot's radii around it): the only
// dots that change the picture (see drawEchoes). Gathered in the window set on the
// screen when it is made, from samples or straight from the digits of a file's items,
// the file's first item left out either way.
class FirstDots {
public:
    FirstDots(const GraphicsScreen& graphics, const CityEntry& home, const CircleOutline& outline);

    // Rows 1 to count - 1 of the list.
    void addList(const EchoList& echoes);
    // The next items of a file, in order; the very first is the file's first item.
    void addItems(std::span<const EchoDigits> items);

    std::size_t countOfLevel(int level) const { return counts_[levelIndex(level)]; }
    PixelPoint centre(int level, std::size_t i) const;

private:
    static std::size_t levelIndex(int level) { return static_cast<std::size_t>(level - kFirstDrawnLevel); }
    std::size_t slotOf(PixelPoint centre) const;
    // Notes the level at the slot, keeping the slot as that level's next centre when it
    // is new there. No branch on whether it is: that is as good as random.
    void note(int level, std::size_t slot) {
        auto bit = static_cast<std::uint8_t>(1 << (level - kFirstDrawnLevel));
        std::uint8_t seen = levelsSeen_[slot];
        levelsSeen_[slot] = static_cast<std::uint8_t>(seen | bit);
        std::size_t index = levelIndex(level);
        slots_[index][counts_[index]] = static_cast<std::uint32_t>(slot);
        counts_[index] += (seen & bit) == 0 ? 1 : 0;
    }

    const GraphicsScreen& graphics_;
    const CityEntry& home_;
    int marginX_, marginY_, width_, height_;
    std::size_t slotCount_;
    std::vector<std::uint8_t> levelsSeen_;  // bit k - 1 for level k, one byte a slot
    // Room for every slot in each level and one more, taken only as far as it is used.
    std::array<std::unique_ptr<std::uint32_t[]>, kDrawnLevels> slots_;
    std::array<std::size_t, kDrawnLevels> counts_{};
    bool firstItemSeen_ = false;
    // For items: the slot part of each coordinate value, made once.
    std::vector<std::size_t> columnSlots_, rowSlots_;
};

}  // namespace nimbra
