#include "machine/GraphicsScreen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "machine/Font.h"

namespace nimbra {

namespace {

constexpr int kLastColumn = kGraphicsWidth - 1;
constexpr int kLastRow = kGraphicsHeight - 1;

// Division rounding towards minus infinity, for signed numerators and positive divisors.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t divisor) {
    std::int64_t quotient = numerator / divisor;
    return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// Position along a line of `steps` steps: `step` / `steps` of `delta`, rounded to
// the nearest pixel with halves up.
std::int64_t stepOffset(std::int64_t step, std::int64_t delta, std::int64_t steps) {
    return floorDivide(2 * step * delta + steps, 2 * steps);
}

// Cuts the segment (x1, y1)-(x2, y2), in pixel coordinates, to the square of the far
// limit so that its direction survives rounding. False when nothing of it is inside.
bool clipToFarSquare(double& x1, double& y1, double& x2, double& y2) {
    double enter = 0.0, leave = 1.0;
    double dx = x2 - x1, dy = y2 - y1;
    const std::pair<double, double> bounds[4] = {
        {-dx, x1 + kFarPixel}, {dx, kFarPixel - x1}, {-dy, y1 + kFarPixel}, {dy, kFarPixel - y1}};
    for (auto [direction, room] : bounds) {
        if (direction == 0.0) {
            if (room < 0.0) {
                return false;
            }
            continue;
        }
        double t = room / direction;
        if (direction < 0.0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return false;
    }
    double startX = x1, startY = y1;
    x1 = startX + enter * dx;
    y1 = startY + enter * dy;
    x2 = startX + leave * dx;
    y2 = startY + leave * dy;
    return true;
}

struct OffsetRange {
    std::int64_t from = 1, to = 0;  // empty when from > to
};

// The offsets 0..radius at which centre + offset or centre - offset lies within
// 0..last, as at most two ranges.
std::array<OffsetRange, 2> visibleOffsets(std::int64_t centre, std::int64_t radius, std::int64_t last) {
    OffsetRange plus{std::max<std::int64_t>(0, -centre), std::min(radius, last - centre)};
    OffsetRange minus{std::max<std::int64_t>(0, centre - last), std::min(radius, centre)};
    auto empty = [](OffsetRange range) { return range.from > range.to; };
    if (empty(plus) || empty(minus)) {
        return {empty(plus) ? minus : plus, OffsetRange{}};
    }
    if (plus.from <= minus.to + 1 && minus.from <= plus.to + 1) {
        return {OffsetRange{std::min(plus.from, minus.from), std::max(plus.to, minus.to)}, OffsetRange{}};
    }
    return {plus, minus};
}

// The outline is the union of two samplings of each quarter of the ellipse with whole
// pixel radii a and b: one pixel per column (the nearest row) and one per row (the
// nearest column). Where one sampling jumps by more than a pixel the other fills the
// gap, so the outline is closed and 8-connected at every size, and no 4-connected
// fill can leak through it. `visit` gets each sampled offset (dx, dy) of the quarter
// with dx, dy >= 0 at the columns and rows asked for, and mirrors it four ways.
template <typename Visit>
void sampleQuarterOutline(std::int64_t a, std::int64_t b, const std::array<OffsetRange, 2>& columns,
                          const std::array<OffsetRange, 2>& rows, Visit visit) {
    auto nearest = [](std::int64_t radiusAcross, std::int64_t radiusAlong, std::int64_t offset) {
        double ratio = radiusAlong == 0 ? 0.0 : static_cast<double>(offset) / static_cast<double>(radiusAlong);
        return roundPixel(static_cast<double>(radiusAcross) * std::sqrt(std::max(0.0, 1.0 - ratio * ratio)));
    };
    for (OffsetRange range : columns) {
        for (std::int64_t dx = range.from; dx <= range.to; ++dx) {
            visit(dx, nearest(b, a, dx));
        }
    }
    for (OffsetRange range : rows) {
        for (std::int64_t dy = range.from; dy <= range.to; ++dy) {
            visit(nearest(a, b, dy), dy);
        }
    }
}

// Eight colour bytes as one word, the byte at the lowest address lowest: one load on a
// little-endian machine at any optimisation level, a byte at a time elsewhere.
std::uint64_t eightPixels(const std::uint8_t* pixels) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, pixels, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i) {
            word = (word << 8) | pixels[i];
        }
    }
    return word;
}

void setEightPixels(std::uint8_t* pixels, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(pixels, &word, sizeof word);
    } else {
        for (int i = 0; i < 8; ++i, word >>= 8) {
            pixels[i] = static_cast<std::uint8_t>(word);
        }
    }
}

constexpr std::uint64_t kLowBitOfEachByte = 0x0101010101010101;

// Each plane byte's eight bits spread to the lowest bit of eight bytes, the leftmost
// pixel's bit in the lowest byte.
const std::array<std::uint64_t, 256>& spreadBits() {
    static const std::array<std::uint64_t, 256> spread = [] {
        std::array<std::uint64_t, 256> table{};
        for (unsigned value = 0; value < 256; ++value) {
            for (int pixel = 0; pixel < 8; ++pixel) {
                if ((value & (0x80u >> pixel)) != 0) table[value] |= std::uint64_t{1} << (8 * pixel);
            }
        }
        return table;
    }();
    return spread;
}

// Bit 8i times bit 63 - 9i lands in bit 63 - i; every other product falls below bit 56
// or beyond bit 63, and no two share a bit, so nothing carries into the top byte.
constexpr std::uint64_t kGatherBitsToTopByte = 0x8040201008040201;

bool insideTextGrid(int row, int column) {
    return row >= 1 && row <= kGraphicsTextRows && column >= 1 && column <= kGraphicsTextColumns;
}

std::size_t textCellIndex(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kGraphicsTextColumns + (column - 1));
}

}  // namespace

GraphicsScreen::GraphicsScreen()
    : pixels_(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, 0),
      printed_(static_cast<std::size_t>(kGraphicsTextRows) * kGraphicsTextColumns) {}

void GraphicsScreen::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    std::fill(printed_.begin(), printed_.end(), std::nullopt);
    planesWritten_ = false;
    ++version_;
}

std::uint8_t GraphicsScreen::pixel(int x, int y) const {
    if (x < 0 || x > kLastColumn || y < 0 || y > kLastRow) {
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * kGraphicsWidth + x];
}

void GraphicsScreen::setPixel(int x, int y, int colour) {
    plot(x, y, colourNumber(colour));
    ++version_;
}

void GraphicsScreen::setWindow(double x1, double y1, double x2, double y2) {
    // A window of no width or height has no mapping; the old one stays.
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) || x1 == x2 ||
        y1 == y2) {
        return;
    }
    windowX1_ = x1;
    windowY1_ = y1;
    windowX2_ = x2;
    windowY2_ = y2;
}

void GraphicsScreen::resetWindow() { setWindow(0, 0, kLastColumn, kLastRow); }

double GraphicsScreen::pixelsPerUnitX() const { return kLastColumn / (windowX2_ - windowX1_); }

void GraphicsScreen::point(double x, double y, int colour) {
    plot(roundPixel(mapX(x)), roundPixel(mapY(y)), colourNumber(colour));
    ++version_;
}

void GraphicsScreen::line(double x1, double y1, double x2, double y2, int colour) {
    double fromX = mapX(x1), fromY = mapY(y1), toX = mapX(x2), toY = mapY(y2);
    if (std::isnan(fromX) || std::isnan(fromY) || std::isnan(toX) || std::isnan(toY) ||
        !clipToFarSquare(fromX, fromY, toX, toY)) {
        return;
    }
    drawPixelLine(roundPixel(fromX), roundPixel(fromY), roundPixel(toX), roundPixel(toY), colourNumber(colour));
    ++version_;
}

// Steps along the longer axis one pixel at a time and rounds the other coordinate;
// only the steps whose long-axis coordinate lies on the screen are visited.
void GraphicsScreen::drawPixelLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                   std::uint8_t colour) {
    std::int64_t dx = x2 - x1, dy = y2 - y1;
    std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
        plot(x1, y1, colour);
        return;
    }
    bool alongX = std::abs(dx) >= std::abs(dy);
    std::int64_t start = alongX ? x1 : y1;
    std::int64_t direction = (alongX ? dx : dy) > 0 ? 1 : -1;
    std::int64_t last = alongX ? kLastColumn : kLastRow;
    // Steps at which the long-axis coordinate start + step * direction is within 0..last.
    std::int64_t first = direction > 0 ? -start : start - last;
    std::int64_t lastStep = direction > 0 ? last - start : start;
    first = std::max<std::int64_t>(first, 0);
    lastStep = std::min(lastStep, steps);
    for (std::int64_t step = first; step <= lastStep; ++step) {
        plot(x1 + stepOffset(step, dx, steps), y1 + stepOffset(step, dy, steps), colour);
    }
}

void GraphicsScreen::rectangle(double x1, double y1, double x2, double y2, int colour) {
    line(x1, y1, x2, y1, colour);
    line(x2, y1, x2, y2, colour);
    line(x2, y2, x1, y2, colour);
    line(x1, y2, x1, y1, colour);
}

// Whole pixel radii of a circle of `radius` window x units at `aspect`; false for a
// circle that draws nothing.
bool GraphicsScreen::outlineRadii(double radius, double aspect, std::int64_t& a, std::int64_t& b) const {
    double radiusX = std::abs(radius * pixelsPerUnitX());
    double radiusY = radiusX * std::abs(aspect);
    if (!std::isfinite(radiusY) || radius < 0) {
        return false;
    }
    a = roundPixel(radiusX);
    b = roundPixel(radiusY);
    return true;
}

// Only columns and rows on the screen are sampled, so a huge circle costs no more than
// a small one.
void GraphicsScreen::circle(double x, double y, double radius, int colour, double aspect) {
    double centreX = mapX(x), centreY = mapY(y);
    std::int64_t a = 0, b = 0;
    if (!std::isfinite(centreX) || !std::isfinite(centreY) || !outlineRadii(radius, aspect, a, b)) {
        return;
    }
    std::int64_t cx = roundPixel(centreX), cy = roundPixel(centreY);
    if (cx + a < 0 || cx - a > kLastColumn || cy + b < 0 || cy - b > kLastRow) {
        return;
    }
    std::uint8_t paintColour = colourNumber(colour);
    sampleQuarterOutline(a, b, visibleOffsets(cx, a, kLastColumn), visibleOffsets(cy, b, kLastRow),
                         [&](std::int64_t dx, std::int64_t dy) {
                             plot(cx + dx, cy + dy, paintColour);
                             plot(cx - dx, cy + dy, paintColour);
                             plot(cx + dx, cy - dy, paintColour);
                             plot(cx - dx, cy - dy, paintColour);
                         });
    ++version_;
}

namespace {

// The pixels of the box (-a..a, -b..b) that a fill from its centre reaches without
// crossing the outline pixels `taken` (row by row), as offsets into the pixel rows; none
// when it would leave the box, where the outline does not close.
std::vector<std::ptrdiff_t> interiorOf(const std::vector<bool>& taken, std::int64_t a, std::int64_t b) {
    std::int64_t width = 2 * a + 1;
    auto index = [&](std::int64_t dx, std::int64_t dy) { return static_cast<std::size_t>((dy + b) * width + dx + a); };
    std::vector<std::ptrdiff_t> interior;
    if (taken[index(0, 0)]) {
        return interior;
    }
    std::vector<bool> reached(taken.size(), false);
    std::vector<std::pair<std::int64_t, std::int64_t>> pending{{0, 0}};
    reached[index(0, 0)] = true;
    while (!pending.empty()) {
        auto [dx, dy] = pending.back();
        pending.pop_back();
        if (dx == -a || dx == a || dy == -b || dy == b) {
            return {};
        }
        interior.push_back(static_cast<std::ptrdiff_t>(dy * kGraphicsWidth + dx));
        const std::pair<std::int64_t, std::int64_t> neighbours[] = {{dx - 1, dy}, {dx + 1, dy}, {dx, dy - 1}, {dx, dy + 1}};
        for (auto [nx, ny] : neighbours) {
            if (!taken[index(nx, ny)] && !reached[index(nx, ny)]) {
                reached[index(nx, ny)] = true;
                pending.emplace_back(nx, ny);
            }
        }
    }
    std::sort(interior.begin(), interior.end());
    return interior;
}

}  // namespace

// The same samplings over the whole quarter, mirrored and with repeats dropped.
CircleOutline GraphicsScreen::circleOutline(double radius, double aspect) const {
    CircleOutline outline;
    std::int64_t a = 0, b = 0;
    if (!outlineRadii(radius, aspect, a, b)) {
        return outline;
    }
    outline.radiusX = static_cast<int>(a);
    outline.radiusY = static_cast<int>(b);
    std::int64_t width = 2 * a + 1;
    std::vector<bool> taken(static_cast<std::size_t>(width * (2 * b + 1)), false);
    auto take = [&](std::int64_t dx, std::int64_t dy) { taken[static_cast<std::size_t>((dy + b) * width + dx + a)] = true; };
    sampleQuarterOutline(a, b, {OffsetRange{0, a}, OffsetRange{}}, {OffsetRange{0, b}, OffsetRange{}},
                         [&](std::int64_t dx, std::int64_t dy) {
                             take(dx, dy);
                             take(-dx, dy);
                             take(dx, -dy);
                             take(-dx, -dy);
                         });
    for (std::int64_t dy = -b; dy <= b; ++dy) {
        for (std::int64_t dx = -a; dx <= a; ++dx) {
            if (taken[static_cast<std::size_t>((dy + b) * width + dx + a)]) {
                outline.offsets.push_back({static_cast<int>(dx), static_cast<int>(dy)});
                outline.indexOffsets.push_back(static_cast<std::ptrdiff_t>(dy * kGraphicsWidth + dx));
            }
        }
    }
    outline.interiorIndexOffsets = interiorOf(taken, a, b);
    return outline;
}

// A centre whose whole outline lies on the screen is stamped without a check per pixel.
void GraphicsScreen::stampCircle(const CircleOutline& outline, PixelPoint centre, int colour) {
    int cx = centre.x, cy = centre.y, a = outline.radiusX, b = outline.radiusY;
    if (outline.offsets.empty() || cx + a < 0 || cx - a > kLastColumn || cy + b < 0 || cy - b > kLastRow) {
        return;
    }
    std::uint8_t paintColour = colourNumber(colour);
    if (cx - a >= 0 && cx + a <= kLastColumn && cy - b >= 0 && cy + b <= kLastRow) {
        std::uint8_t* at = pixels_.data() + static_cast<std::ptrdiff_t>(cy) * kGraphicsWidth + cx;
        for (std::ptrdiff_t offset : outline.indexOffsets) {
            at[offset] = paintColour;
        }
    } else {
        for (PixelPoint offset : outline.offsets) {
            plot(cx + offset.x, cy + offset.y, paintColour);
        }
    }
    ++version_;
}

void GraphicsScreen::paint(double x, double y, int fillColour, int borderColour) {
    std::int64_t startX = roundPixel(mapX(x)), startY = roundPixel(mapY(y));
    std::uint8_t fill = colourNumber(fillColour), border = colourNumber(borderColour);
    if (startX < 0 || startX > kLastColumn || startY < 0 || startY > kLastRow ||
        pixel(static_cast<int>(startX), static_cast<int>(startY)) == border) {
        return;
    }
    fillFrom({static_cast<int>(startX), static_cast<int>(startY)}, fill, border);
}

void GraphicsScreen::fillFrom(PixelPoint start, std::uint8_t fill, std::uint8_t border) {
    if (fill == border) {
        // Every pixel taken gets the border colour, which closes it: no marks needed.
        floodFill(start, fill, [&](std::size_t index) { return pixels_[index] != border; }, [](std::size_t) {});
    } else {
        // Each fill marks the pixels it has taken with a new number, so that pixels
        // already of the fill colour are not taken twice and nothing needs clearing.
        // The marks are made with the first fill that needs them.
        if (++fillMark_ == 0 || fillMarks_.empty()) {
            fillMarks_.assign(pixels_.size(), 0);
            fillMark_ = 1;
        }
        floodFill(
            start, fill, [&](std::size_t index) { return pixels_[index] != border && fillMarks_[index] != fillMark_; },
            [&](std::size_t index) { fillMarks_[index] = fillMark_; });
    }
    ++version_;
}

// After the outline, a fill from the centre stops at the outline's pixels, which now
// have the colour, and at pixels inside that had it before. When none inside had it,
// it takes the whole interior, as the fill of the outline alone does.
void GraphicsScreen::stampFilledDot(const CircleOutline& outline, PixelPoint centre, int colour) {
    stampCircle(outline, centre, colour);
    int cx = centre.x, cy = centre.y, a = outline.radiusX, b = outline.radiusY;
    if (cx < 0 || cx > kLastColumn || cy < 0 || cy > kLastRow) {
        return;
    }
    std::uint8_t paintColour = colourNumber(colour);
    std::uint8_t* at = pixels_.data() + static_cast<std::ptrdiff_t>(cy) * kGraphicsWidth + cx;
    if (*at == paintColour) {
        return;
    }
    bool onScreen = cx - a >= 0 && cx + a <= kLastColumn && cy - b >= 0 && cy + b <= kLastRow;
    if (onScreen && !outline.interiorIndexOffsets.empty() &&
        std::none_of(outline.interiorIndexOffsets.begin(), outline.interiorIndexOffsets.end(),
                     [&](std::ptrdiff_t offset) { return at[offset] == paintColour; })) {
        for (std::ptrdiff_t offset : outline.interiorIndexOffsets) {
            at[offset] = paintColour;
        }
        ++version_;
        return;
    }
    fillFrom(centre, paintColour, paintColour);
}

// Scanline fill from `start` over the pixels `open` says may be taken; `mark` is told
// of each pixel painted.
template <typename Open, typename Mark>
void GraphicsScreen::floodFill(PixelPoint start, std::uint8_t fill, Open open, Mark mark) {
    auto openAt = [&](int px, int py) { return open(static_cast<std::size_t>(py) * kGraphicsWidth + px); };
    fillSeeds_.clear();
    fillSeeds_.push_back(start);
    while (!fillSeeds_.empty()) {
        PixelPoint seed = fillSeeds_.back();
        fillSeeds_.pop_back();
        if (!openAt(seed.x, seed.y)) {
            continue;
        }
        int left = seed.x, right = seed.x;
        while (left > 0 && openAt(left - 1, seed.y)) {
            --left;
        }
        while (right < kLastColumn && openAt(right + 1, seed.y)) {
            ++right;
        }
        std::size_t rowStart = static_cast<std::size_t>(seed.y) * kGraphicsWidth;
        for (int px = left; px <= right; ++px) {
            pixels_[rowStart + px] = fill;
            mark(rowStart + px);
        }
        // One seed for every run of open pixels just above and just below the span.
        for (int py : {seed.y - 1, seed.y + 1}) {
            if (py < 0 || py > kLastRow) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                bool isOpen = openAt(px, py);
                if (isOpen && !inRun) {
                    fillSeeds_.push_back({px, py});
                }
                inRun = isOpen;
            }
        }
    }
}

// Eight pixels at a time: the eight colour bytes of a plane byte are read as one 64-bit
// word, lowest address (the leftmost pixel) in the lowest byte on every byte order,
// so that the plane's bit of each lands in bit 8i; one multiplication gathers those
// eight bits into the top byte, the leftmost pixel's bit topmost.
void GraphicsScreen::readPlane(int plane, std::span<std::uint8_t> out) const {
    std::size_t count = std::min<std::size_t>(out.size(), kPlaneBytes);
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (plane < 0 || plane >= kPlaneCount) {
        return;
    }
    for (std::size_t byte = 0; byte < count; ++byte) {
        std::uint64_t bits = (eightPixels(&pixels_[byte * 8]) >> plane) & kLowBitOfEachByte;
        out[byte] = static_cast<std::uint8_t>((bits * kGatherBitsToTopByte) >> 56);
    }
}

// The reverse: each plane byte's eight bits spread by the table, then shifted to the
// plane's bit and merged into eight pixels at once. The pixels are reached through a
// pointer of the loop's own, which the byte stores cannot change.
void GraphicsScreen::writePlane(int plane, std::span<const std::uint8_t> data) {
    if (plane < 0 || plane >= kPlaneCount) {
        return;
    }
    const std::uint64_t* spread = spreadBits().data();
    std::size_t count = std::min<std::size_t>(data.size(), kPlaneBytes);
    std::uint64_t keep = ~(kLowBitOfEachByte << plane);
    std::uint8_t* pixels = pixels_.data();
    const std::uint8_t* bytes = data.data();
    for (std::size_t byte = 0; byte < count; ++byte) {
        std::uint8_t* target = pixels + byte * 8;
        setEightPixels(target, (eightPixels(target) & keep) | (spread[bytes[byte]] << plane));
    }
    planesWritten_ = true;
    ++version_;
}

// Four whole planes give every bit of every pixel, so the old pixels need not be read.
void GraphicsScreen::writePlanes(const std::array<std::span<const std::uint8_t>, kPlaneCount>& planes) {
    bool allWhole = std::all_of(planes.begin(), planes.end(),
                                [](std::span<const std::uint8_t> data) { return data.size() >= kPlaneBytes; });
    if (!allWhole) {
        for (int plane = 0; plane < kPlaneCount; ++plane) {
            std::span<const std::uint8_t> data = planes[static_cast<std::size_t>(plane)];
            if (data.data() != nullptr) writePlane(plane, data);
        }
        return;
    }
    const std::uint64_t* spread = spreadBits().data();
    const std::uint8_t *plane0 = planes[0].data(), *plane1 = planes[1].data(), *plane2 = planes[2].data(),
                       *plane3 = planes[3].data();
    std::uint8_t* pixels = pixels_.data();
    for (std::size_t byte = 0; byte < kPlaneBytes; ++byte) {
        setEightPixels(pixels + byte * 8, spread[plane0[byte]] | (spread[plane1[byte]] << 1) |
                                              (spread[plane2[byte]] << 2) | (spread[plane3[byte]] << 3));
    }
    planesWritten_ = true;
    ++version_;
}

void GraphicsScreen::drawCharacter(int row, int column, std::uint8_t code, int colour) {
    if (!insideTextGrid(row, column)) return;
    const Glyph& glyph = glyphFor(code);
    std::uint8_t ink = colourNumber(colour);
    int top = (row - 1) * kGlyphHeight, left = (column - 1) * kGlyphWidth;
    for (int line = 0; line < kGlyphHeight; ++line) {
        std::uint8_t* target = &pixels_[static_cast<std::size_t>(top + line) * kGraphicsWidth + left];
        for (int bit = 0; bit < kGlyphWidth; ++bit) target[bit] = (glyph[line] & (0x80 >> bit)) ? ink : 0;
    }
    printed_[textCellIndex(row, column)] = PrintedCharacter{code, ink};
    ++version_;
}

std::optional<PrintedCharacter> GraphicsScreen::lastPrinted(int row, int column) const {
    if (!insideTextGrid(row, column)) return std::nullopt;
    return printed_[textCellIndex(row, column)];
}

}  // namespace nimbra
