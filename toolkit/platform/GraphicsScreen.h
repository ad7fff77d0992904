#pragma once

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

struct PixelPoint {
    int x = 0;
    int y = 0;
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
    PixelPoint toPixel(double x, double y) const;
    // Pixels per window x unit, used to turn a circle radius into pixels.
    double pixelsPerUnitX() const;

    void point(double x, double y, int colour);
    void line(double x1, double y1, double x2, double y2, int colour);
    void rectangle(double x1, double y1, double x2, double y2, int colour);  // outline only
    // Horizontal radius `radius` window x units; vertical radius = horizontal pixels x aspect.
    void circle(double x, double y, double radius, int colour, double aspect = kDefaultAspect);
    // Scanline flood fill from (x, y) up to pixels of `borderColour`. Paints nothing when
    // the start pixel is off the screen or already has the border colour.
    void paint(double x, double y, int fillColour, int borderColour);

    // Text in the 80 x 25 grid of 8 x 14 cells (1-based row and column): the glyph's
    // pixels in `colour`, the rest of the cell black.
    void drawCharacter(int row, int column, std::uint8_t code, int colour);
    // The character last printed in the cell (1-based row and column), as long as the
    // cell's pixels still show exactly it: clearing the screen forgets every cell, and
    // drawing or loading anything over a cell that changes its pixels hides the text.
    // A picture loaded through the planes brings its text back: a cell it leaves
    // showing exactly one character in one colour on black counts as printed.
    std::optional<PrintedCharacter> printedCharacter(int row, int column) const;

    // Bit plane p holds bit p of every pixel, 80 bytes a row, leftmost pixel in the top bit.
    // `readPlane` gives the first out.size() bytes (at most kPlaneBytes) of plane p;
    // `writePlane` sets that bit from the first data.size() bytes and leaves the other planes.
    void readPlane(int plane, std::span<std::uint8_t> out) const;
    void writePlane(int plane, std::span<const std::uint8_t> data);

    std::uint64_t version() const { return version_; }

private:
    static std::uint8_t colourNumber(int colour) { return static_cast<std::uint8_t>(colour & 0x0F); }
    double mapX(double x) const;  // window x to pixel column, not rounded
    double mapY(double y) const;
    // Sets one pixel, nothing off the screen; the version is bumped by the caller.
    void plot(std::int64_t x, std::int64_t y, std::uint8_t colour) {
        if (x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight) {
            pixels_[static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x)] = colour;
        }
    }
    void drawPixelLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::uint8_t colour);
    bool showsCharacter(int row, int column, PrintedCharacter character) const;
    std::optional<PrintedCharacter> characterShownIn(int row, int column) const;
    void readLoadedText() const;

    std::vector<std::uint8_t> pixels_;
    // The character printed last in each text cell, row by row; none where nothing was.
    // Planes written since the record was last read leave text in the pixels to read
    // into it; a cache, so kept up to date from the const accessor too.
    mutable std::vector<std::optional<PrintedCharacter>> printed_;
    mutable bool textToRead_ = false;
    double windowX1_ = 0, windowY1_ = 0, windowX2_ = kGraphicsWidth - 1, windowY2_ = kGraphicsHeight - 1;
    std::uint64_t version_ = 0;
    // Flood fill work space, kept between fills so that a small fill costs only its area.
    std::vector<std::uint32_t> fillMarks_;
    std::uint32_t fillMark_ = 0;
    std::vector<PixelPoint> fillSeeds_;
};

}  // namespace nimbra
