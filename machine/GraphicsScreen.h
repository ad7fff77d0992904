#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nimbra {

inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 350;
inline constexpr int kPlaneBytesPerRow = kGraphicsWidth / 8;
inline constexpr int kPlaneBytes = kPlaneBytesPerRow * kGraphicsHeight;  // 28000
inline constexpr int kPlaneCount = 4;
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 14;
inline constexpr int kGraphicsTextRows = kGraphicsHeight / kGlyphHeight;     // 25
inline constexpr int kGraphicsTextColumns = kGraphicsWidth / kGlyphWidth;   // 80

// The aspect that makes a circle look round on a 4:3 monitor showing 640 x 350.
inline constexpr double kDefaultAspect = 4.0 / 3.0 * 350.0 / 640.0;

// A character printed into one cell of the graphics screen, in its colour on black.
struct PrintedCharacter {
    std::uint8_t code = 0;
    int colour = 0;
    friend bool operator==(const PrintedCharacter&, const PrintedCharacter&) = default;
};

// Pixel coordinates far outside the screen are held to this size so that integer
// arithmetic on them (sums of coordinates and radii, products of differences) cannot
// overflow; the shapes drawn on the screen do not change.
inline constexpr double kFarPixel = 1 << 28;

// Rounds to the nearest whole pixel, halves up, within the far limit; a value that is
// not a number counts as far off the screen. The floor is taken by hand, as exact as
// std::floor in that range, so that it stays inline in the drawing loops.
inline std::int64_t roundPixel(double value) {
    if (std::isnan(value)) {
        return static_cast<std::int64_t>(-kFarPixel);
    }
    double shifted = std::clamp(value, -kFarPixel, kFarPixel) + 0.5;
    auto towardsZero = static_cast<std::int64_t>(shifted);
    return static_cast<double>(towardsZero) > shifted ? towardsZero - 1 : towardsZero;
}

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// The outline `circle` draws for one radius and aspect in one window, as offsets from
// the centre pixel, each pixel once: stamped at many centres without the square roots.
// No offsets for a radius `circle` draws nothing of. Meant for dots, whose outline is
// no larger than the screen.
struct CircleOutline {
    int radiusX = 0, radiusY = 0;              // whole pixels
    std::vector<PixelPoint> offsets;           // row by row
    std::vector<std::ptrdiff_t> indexOffsets;  // the same as offsets into the pixel rows
    // The pixels a fill from the centre takes inside the outline alone, as offsets into
    // the pixel rows: those it reaches from the centre without crossing the outline.
    // Empty when the outline does not close around the centre (or runs through it).
    std::vector<std::ptrdiff_t> interiorIndexOffsets;
};

// The 640 x 350, 16-colour graphics screen: one colour number per pixel, readable
// and writable as the four bit planes of the display memory. Drawing operations take
// window coordinates; the window maps (x1, y1) to the top-left pixel and (x2, y2)
// to the bottom-right one, y growing downwards. Until a window is set, window
// coordinates are pixel coordinates.
class GraphicsScreen {
public:
    GraphicsScreen();

    void clear();
    std::uint8_t pixel(int x, int y) const;  // 0 off the screen
    void setPixel(int x, int y, int colour);  // ignored off the screen
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void setWindow(double x1, double y1, double x2, double y2);
    void resetWindow();
    PixelPoint toPixel(double x, double y) const { return {pixelColumn(x), pixelRow(y)}; }
    // Each coordinate of toPixel alone: the column depends on x only, the row on y only.
    int pixelColumn(double x) const { return static_cast<int>(roundPixel(mapX(x))); }
    int pixelRow(double y) const { return static_cast<int>(roundPixel(mapY(y))); }
    // Pixels per window x unit, used to turn a circle radius into pixels.
    double pixelsPerUnitX() const;

    void point(double x, double y, int colour);
    void line(double x1, double y1, double x2, double y2, int colour);
    void rectangle(double x1, double y1, double x2, double y2, int colour);  // outline only
    // Horizontal radius `radius` window x units; vertical radius = horizontal pixels x aspect.
    void circle(double x, double y, double radius, int colour, double aspect = kDefaultAspect);
    CircleOutline circleOutline(double radius, double aspect = kDefaultAspect) const;
    // Exactly what `circle` draws about a centre `toPixel` gives, for the radius and aspect
    // the outline was made with in the window that is set, clipping included.
    void stampCircle(const CircleOutline& outline, PixelPoint centre, int colour);
    // Scanline flood fill from (x, y) up to pixels of `borderColour`. Paints nothing when
    // the start pixel is off the screen or already has the border colour.
    void paint(double x, double y, int fillColour, int borderColour);
    // Exactly stampCircle and then paint from the centre in `colour` up to `colour`: a
    // filled dot. Where the outline lies on the screen, closes, and nothing inside has
    // the colour yet, the fill takes the outline's interior without a search.
    void stampFilledDot(const CircleOutline& outline, PixelPoint centre, int colour);

    // Text in the 80 x 25 grid of 8 x 14 cells (1-based row and column): the glyph's
    // pixels in `colour`, the rest of the cell black.
    void drawCharacter(int row, int column, std::uint8_t code, int colour);
    // The character last printed into the cell (1-based row and column), whatever was
    // drawn over it since; none for a cell never printed into since the screen was cleared.
    std::optional<PrintedCharacter> lastPrinted(int row, int column) const;
    // Whether planes were written since the screen was cleared: its pixels may then show
    // text that was never printed here.
    bool planesWritten() const { return planesWritten_; }

    // Bit plane p holds bit p of every pixel, 80 bytes a row, leftmost pixel in the top bit.
    // `readPlane` gives the first out.size() bytes (at most kPlaneBytes) of plane p;
    // `writePlane` sets that bit from the first data.size() bytes and leaves the other planes.
    void readPlane(int plane, std::span<std::uint8_t> out) const;
    void writePlane(int plane, std::span<const std::uint8_t> data);
    // writePlane for each plane given (a default span, pointing nowhere, is none), in one
    // pass when all four are whole.
    void writePlanes(const std::array<std::span<const std::uint8_t>, kPlaneCount>& planes);

    std::uint64_t version() const { return version_; }

private:
    static std::uint8_t colourNumber(int colour) { return static_cast<std::uint8_t>(colour & 0x0F); }
    // Window x to pixel column and window y to pixel row, not rounded.
    double mapX(double x) const { return (x - windowX1_) * (kGraphicsWidth - 1) / (windowX2_ - windowX1_); }
    double mapY(double y) const { return (y - windowY1_) * (kGraphicsHeight - 1) / (windowY2_ - windowY1_); }
    bool outlineRadii(double radius, double aspect, std::int64_t& a, std::int64_t& b) const;
    // Sets one pixel, nothing off the screen; the version is bumped by the caller.
    void plot(std::int64_t x, std::int64_t y, std::uint8_t colour) {
        if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight) {
            pixels_[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)] = colour;
        }
    }
    template <typename Open, typename Mark>
    void floodFill(PixelPoint start, std::uint8_t fill, Open open, Mark mark);
    // paint's fill from a start pixel on the screen that does not have the border colour.
    void fillFrom(PixelPoint start, std::uint8_t fill, std::uint8_t border);
    void drawPixelLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour);

    std::vector<std::uint8_t> pixels_;
    // The character printed last in each text cell, row by row; none where nothing was.
    std::vector<std::optional<PrintedCharacter>> printed_;
    bool planesWritten_ = false;
    double windowX1_ = 0, windowY1_ = 0, windowX2_ = kGraphicsWidth - 1, windowY2_ = kGraphicsHeight - 1;
    std::uint64_t version_ = 0;
    // Flood fill work space, kept between fills so that a small fill costs only its area.
    std::vector<std::uint32_t> fillMarks_;
    std::uint32_t fillMark_ = 0;
    std::vector<PixelPoint> fillSeeds_;
};

}  // namespace nimbra
