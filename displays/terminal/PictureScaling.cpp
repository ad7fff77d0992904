/*
 * Resizes the graphics screen to any size by giving each target pixel a block of source pixels and
 * picking one colour number for it, never a blend. A separate helper finds the largest centred 4:3
 * area within given bounds.
 */
#include "displays/terminal/PictureScaling.h"

#include <algorithm>
#include <array>

namespace nimbra {
namespace {

constexpr int kColours = 16;

// The source pixels [from, to) that target pixel `index` of `count` covers along an
// axis of `sourceSize`; never empty, so an enlarged picture repeats its pixels.
struct SourceSpan {
    int from, to;
};

// Neighbouring spans meet without gaps: index 1 of 3 over 8 pixels covers [2, 5). Index 0 of 4
// over 2 pixels would be [0, 0) and is widened to [0, 1).
SourceSpan sourceSpan(int index, int count, int sourceSize) {
    int from = static_cast<int>(static_cast<long long>(index) * sourceSize / count);
    int to = static_cast<int>(static_cast<long long>(index + 1) * sourceSize / count);
    return {from, std::max(to, from + 1)};
}

std::uint8_t preferredColour(const GraphicsScreen& screen, SourceSpan across, SourceSpan down) {
    std::array<int, kColours> counts{};
    for (int y = down.from; y < down.to; ++y) {
        const std::uint8_t* row = &screen.pixels()[static_cast<std::size_t>(y) * kGraphicsWidth];
        for (int x = across.from; x < across.to; ++x) ++counts[row[x] & 15];
    }
    // Black is left out of the search, so a single coloured pixel beats any number of black ones.
    // Equal counts go to the lowest colour number.
    auto best = std::max_element(counts.begin() + 1, counts.end());
    return static_cast<std::uint8_t>(*best > 0 ? best - counts.begin() : 0);
}

}  // namespace

// For 1000 x 600 the height limits the width to 800, leaving 100 pixels at the left and 0 at the
// top.
PictureArea fitMonitorShape(int width, int height) {
    int fittedWidth = std::min(width, height * 4 / 3);
    int fittedHeight = std::min(height, fittedWidth * 3 / 4);
    return {(width - fittedWidth) / 2, (height - fittedHeight) / 2, fittedWidth, fittedHeight};
}

std::vector<std::uint8_t> scalePicture(const GraphicsScreen& screen, int width, int height) {
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
    std::vector<SourceSpan> columns;
    for (int x = 0; x < width; ++x) columns.push_back(sourceSpan(x, width, kGraphicsWidth));
    for (int y = 0; y < height; ++y) {
        SourceSpan down = sourceSpan(y, height, kGraphicsHeight);
        for (int x = 0; x < width; ++x) {
            scaled[static_cast<std::size_t>(y * width + x)] = preferredColour(screen, columns[static_cast<std::size_t>(x)], down);
        }
    }
    return scaled;
}

}  // namespace nimbra
