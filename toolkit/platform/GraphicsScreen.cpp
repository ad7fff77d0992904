#include "GraphicsScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace nimbra {

namespace {

constexpr int kLastColumn = kGraphicsWidth - 1;
constexpr int kLastRow = kGraphicsHeight - 1;

// Pixel coordinates far outside the screen are held to this size so that integer
// arithmetic on them (sums of coordinates and radii, products of differences) cannot
// overflow; the shapes drawn on the screen do not change.
constexpr double kFarPixel = 1 << 28;

// Rounds to the nearest whole pixel, halves up, within the far limit; a value that
// is not a number counts as far off the screen.
std::int64_t roundPixel(double value) {
    if (std::isnan(value)) {
        return static_cast<std::int64_t>(-kFarPixel);
    }
    return static_cast<std::int64_t>(std::floor(std::clamp(value, -kFarPixel, kFarPixel) + 0.5));
}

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

}  // namespace

GraphicsScreen::GraphicsScreen()
    : pixels_(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight, 0),
      printed_(static_cast<std::size_t>(kGraphicsTextRows) * kGraphicsTextColumns),
      fillMarks_(pixels_.size(), 0) {}

void GraphicsScreen::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    std::fill(printed_.begin(), printed_.end(), std::nullopt);
    textToRead_ = false;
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

double GraphicsScreen::mapX(double x) const { return (x - windowX1_) * kLastColumn / (windowX2_ - windowX1_); }

double GraphicsScreen::mapY(double y) const { return (y - windowY1_) * kLastRow / (windowY2_ - windowY1_); }

PixelPoint GraphicsScreen::toPixel(double x, double y) const {
    return {static_cast<int>(roundPixel(mapX(x))), static_cast<int>(roundPixel(mapY(y)))};
}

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

// The outline is the union of two samplings of each quarter of the ellipse with whole
// pixel radii a and b: one pixel per column (the nearest row) and one per row (the
// nearest column). Where one sampling jumps by more than a pixel the other fills the
// gap, so the outline is closed and 8-connected at every size, and no 4-connected
// fill can leak through it. Only columns and rows on the screen are sampled, so a
// huge circle costs no more than a small one.
void GraphicsScreen::circle(double x, double y, double radius, int colour, double aspect) {
    double centreX = mapX(x), centreY = mapY(y);
    double radiusX = std::abs(radius * pixelsPerUnitX());
    double radiusY = radiusX * std::abs(aspect);
    if (!std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(radiusY) || radius < 0) {
        return;
    }
    std::int64_t cx = roundPixel(centreX), cy = roundPixel(centreY);
    std::int64_t a = roundPixel(radiusX), b = roundPixel(radiusY);
    if (cx + a < 0 || cx - a > kLastColumn || cy + b < 0 || cy - b > kLastRow) {
        return;
    }
    std::uint8_t paintColour = colourNumber(colour);
    auto fourWays = [&](std::int64_t dx, std::int64_t dy) {
        plot(cx + dx, cy + dy, paintColour);
        plot(cx - dx, cy + dy, paintColour);
        plot(cx + dx, cy - dy, paintColour);
        plot(cx - dx, cy - dy, paintColour);
    };
    auto nearest = [](std::int64_t radiusAcross, std::int64_t radiusAlong, std::int64_t offset) {
        double ratio = radiusAlong == 0 ? 0.0 : static_cast<double>(offset) / static_cast<double>(radiusAlong);
        return roundPixel(static_cast<double>(radiusAcross) * std::sqrt(std::max(0.0, 1.0 - ratio * ratio)));
    };
    for (OffsetRange range : visibleOffsets(cx, a, kLastColumn)) {
        for (std::int64_t dx = range.from; dx <= range.to; ++dx) {
            fourWays(dx, nearest(b, a, dx));
        }
    }
    for (OffsetRange range : visibleOffsets(cy, b, kLastRow)) {
        for (std::int64_t dy = range.from; dy <= range.to; ++dy) {
            fourWays(nearest(a, b, dy), dy);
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
    // Each fill marks the pixels it has taken with a new number, so that pixels
    // already of the fill colour are not taken twice and nothing needs clearing.
    if (++fillMark_ == 0) {
        std::fill(fillMarks_.begin(), fillMarks_.end(), 0);
        fillMark_ = 1;
    }
    auto open = [&](int px, int py) {
        std::size_t index = static_cast<std::size_t>(py) * kGraphicsWidth + px;
        return pixels_[index] != border && fillMarks_[index] != fillMark_;
    };
    fillSeeds_.clear();
    fillSeeds_.push_back({static_cast<int>(startX), static_cast<int>(startY)});
    while (!fillSeeds_.empty()) {
        PixelPoint seed = fillSeeds_.back();
        fillSeeds_.pop_back();
        if (!open(seed.x, seed.y)) {
            continue;
        }
        int left = seed.x, right = seed.x;
        while (left > 0 && open(left - 1, seed.y)) {
            --left;
        }
        while (right < kLastColumn && open(right + 1, seed.y)) {
            ++right;
        }
        std::size_t rowStart = static_cast<std::size_t>(seed.y) * kGraphicsWidth;
        for (int px = left; px <= right; ++px) {
            pixels_[rowStart + px] = fill;
            fillMarks_[rowStart + px] = fillMark_;
        }
        // One seed for every run of open pixels just above and just below the span.
        for (int py : {seed.y - 1, seed.y + 1}) {
            if (py < 0 || py > kLastRow) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                bool isOpen = open(px, py);
                if (isOpen && !inRun) {
                    fillSeeds_.push_back({px, py});
                }
                inRun = isOpen;
            }
        }
    }
    ++version_;
}

void GraphicsScreen::readPlane(int plane, std::span<std::uint8_t> out) const {
    std::size_t count = std::min<std::size_t>(out.size(), kPlaneBytes);
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (plane < 0 || plane >= kPlaneCount) {
        return;
    }
    for (std::size_t byte = 0; byte < count; ++byte) {
        const std::uint8_t* source = &pixels_[byte * 8];
        std::uint8_t bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
            bits = static_cast<std::uint8_t>((bits << 1) | ((source[bit] >> plane) & 1));
        }
        out[byte] = bits;
    }
}

void GraphicsScreen::writePlane(int plane, std::span<const std::uint8_t> data) {
    if (plane < 0 || plane >= kPlaneCount) {
        return;
    }
    std::size_t count = std::min<std::size_t>(data.size(), kPlaneBytes);
    auto mask = static_cast<std::uint8_t>(1 << plane);
    for (std::size_t byte = 0; byte < count; ++byte) {
        std::uint8_t* target = &pixels_[byte * 8];
        for (int bit = 0; bit < 8; ++bit) {
            bool set = (data[byte] & (0x80 >> bit)) != 0;
            target[bit] = static_cast<std::uint8_t>(set ? (target[bit] | mask) : (target[bit] & ~mask));
        }
    }
    textToRead_ = true;
    ++version_;
}

}  // namespace nimbra
