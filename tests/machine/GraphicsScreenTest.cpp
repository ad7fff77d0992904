/*
 * Draws on screens of 640 by 350 pixels in sixteen colours and compares what reads back with the
 * pixels expected. Shapes and fills take coordinates that pass through the screen's window, if one
 * is set, and are rounded to pixels, while pixel and stampCircle take pixel positions. Expected
 * results come from arithmetic on the coordinates or from making the same picture by a second
 * route, such as a stamped outline against a drawn circle. Bit planes, reusable circle outlines
 * and the rounding rule are checked in the same way. The tests share no state, and the random ones
 * use fixed seeds, so a failure repeats.
 */
#include "machine/GraphicsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nimbra {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole screen, so pixels drawn where none belong show up in the result too. The set is
// ordered by column first and by row second. Colour 0 is the background of a cleared screen, so
// asking for it would return the untouched pixels as well.
PixelSet pixelsOf(const GraphicsScreen& screen, int colour) {
    PixelSet found;
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            if (screen.pixel(x, y) == colour) {
                found.insert({x, y});
            }
        }
    }
    return found;
}

// Every pixel of the screen in one colour, through the fill itself.
void fillScreen(GraphicsScreen& screen, int colour) {
    // Clearing comes first because a leftover pixel of the border colour would stop the fill.
    screen.clear();
    // With no border pixel on the screen the fill runs to all four edges. The border is 15, or 14
    // when 15 itself is wanted, so it never equals the fill colour. The callers set no window,
    // which makes (0, 0) the top left pixel.
    screen.paint(0, 0, colour, colour == 15 ? 14 : 15);
}

TEST(GraphicsScreenTest, FullViewWindowMapsCornersAndHome) {
    struct Case {
        double x, y;
        int pixelX, pixelY;
    };
    const Case cases[] = {
        {0, 0, 383, 175},      {-30, -20, 0, 0},      {20, 20, 639, 349},
        {-30, 20, 0, 349},     {20, -20, 639, 0},     {-29.5, -19.5, 6, 4},
        {19.5, 19.5, 633, 345}, {17, -18.5, 601, 13},
    };
    GraphicsScreen screen;
    screen.setWindow(-30, -20, 20, 20);
    // The divisor's partner is 639 and not 640 because the window's edges land on the first and
    // last columns, which are 639 steps apart.
    EXPECT_DOUBLE_EQ(screen.pixelsPerUnitX(), 639.0 / 50.0);
    for (const Case& c : cases) {
        PixelPoint p = screen.toPixel(c.x, c.y);
        EXPECT_EQ(p.x, c.pixelX) << "x " << c.x << " y " << c.y;
        EXPECT_EQ(p.y, c.pixelY) << "x " << c.x << " y " << c.y;
    }
}

TEST(GraphicsScreenTest, PixelCoordinatesUntilAWindowIsSetAndAfterReset) {
    GraphicsScreen screen;
    EXPECT_EQ(screen.toPixel(10.4, 20.5).x, 10);
    EXPECT_EQ(screen.toPixel(10.4, 20.5).y, 21);  // halves round up
    // The rule is the floor of value + 0.5: -0.5 gives 0, while -0.6 gives -1, so a point just
    // above the screen is not pulled onto row 0.
    EXPECT_EQ(screen.toPixel(-0.5, -0.6).x, 0);
    EXPECT_EQ(screen.toPixel(-0.5, -0.6).y, -1);
    screen.setWindow(-30, -20, 20, 20);
    // A rejected window must leave the earlier one in force, so 0 still maps to column 383 and not
    // to column 0.
    screen.setWindow(5, 5, 5, 10);  // no width: ignored
    EXPECT_EQ(screen.toPixel(0, 0).x, 383);
    screen.resetWindow();
    EXPECT_EQ(screen.toPixel(100, 200).x, 100);
    EXPECT_EQ(screen.toPixel(100, 200).y, 200);
}

TEST(GraphicsScreenTest, SetPixelIgnoresOffScreenAndKeepsFourBits) {
    GraphicsScreen screen;
    // 640 and 350 are the first positions past the last column and row. Pixels are stored row by
    // row, so an unchecked column 640 of row 0 would land on column 0 of row 1.
    screen.setPixel(-1, 0, 3);
    screen.setPixel(640, 0, 3);
    screen.setPixel(0, 350, 3);
    EXPECT_TRUE(pixelsOf(screen, 3).empty());
    // Only the low four bits survive: 0x1C & 0x0F = 0x0C. The read off the screen further down
    // gives 0.
    screen.setPixel(639, 349, 0x1C);
    EXPECT_EQ(screen.pixel(639, 349), 0x0C);
    EXPECT_EQ(screen.pixel(-5, -5), 0);
}

TEST(GraphicsScreenTest, VersionChangesWithEveryDrawing) {
    GraphicsScreen screen;
    // The version is read again before each drawing, so the growth from one call cannot hide a
    // call that leaves it unchanged.
    std::uint64_t before = screen.version();
    screen.line(0, 0, 10, 10, 2);
    EXPECT_GT(screen.version(), before);
    before = screen.version();
    screen.drawCharacter(1, 1, 'A', 7);
    EXPECT_GT(screen.version(), before);
    before = screen.version();
    // Ten bytes cover only the first 80 pixels of row 0; a partial plane write must raise the
    // version as well.
    std::array<std::uint8_t, 10> bytes{};
    screen.writePlane(0, bytes);
    EXPECT_GT(screen.version(), before);
}

// A line has one pixel per step of its longer axis, includes both ends, and each
// pixel touches the one before.
TEST(GraphicsScreenTest, LinesAreUnbrokenAndIncludeBothEnds) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The cases take in flat, steep, vertical and horizontal lines, both directions of travel, and
    // a line that is a single point.
    const Case cases[] = {{0, 0, 10, 4}, {10, 4, 0, 0}, {5, 5, 5, 40}, {100, 7, 3, 7},
                          {20, 30, 27, 2}, {300, 300, 301, 1}, {50, 50, 50, 50}};
    for (const Case& c : cases) {
        GraphicsScreen screen;
        screen.line(c.x1, c.y1, c.x2, c.y2, 9);
        PixelSet drawn = pixelsOf(screen, 9);
        SCOPED_TRACE(::testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
        // From (0,0) to (10,4) the longer axis has 10 steps, so 11 pixels are expected. More would
        // mean doubled pixels at a step, fewer a gap.
        int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(steps + 1));
        EXPECT_TRUE(drawn.contains({c.x1, c.y1}));
        EXPECT_TRUE(drawn.contains({c.x2, c.y2}));
        for (auto [x, y] : drawn) {
            // A line of one pixel has no neighbour to find, so it counts as touching from the
            // start.
            bool touches = drawn.size() == 1;
            for (auto [ox, oy] : drawn) {
                touches = touches || ((ox != x || oy != y) && std::abs(ox - x) <= 1 && std::abs(oy - y) <= 1);
            }
            EXPECT_TRUE(touches) << "pixel " << x << "," << y << " stands alone";
        }
    }
}

TEST(GraphicsScreenTest, LinesAreClippedToTheScreen) {
    GraphicsScreen screen;
    screen.line(-1000, 175, 5000, 175, 2);
    PixelSet row = pixelsOf(screen, 2);
    EXPECT_EQ(row.size(), 640u);
    EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](auto p) { return p.second == 175; }));

    screen.clear();
    // The slope is exactly 1, so the visible part runs from (0,0) to (349,349), 350 pixels.
    // Cutting the line at the screen edge must not move it off that diagonal.
    screen.line(-100, -100, 1e6, 1e6, 3);
    PixelSet diagonal = pixelsOf(screen, 3);
    EXPECT_EQ(diagonal.size(), 350u);
    EXPECT_TRUE(std::all_of(diagonal.begin(), diagonal.end(), [](auto p) { return p.first == p.second; }));

    screen.clear();
    screen.line(-1e12, 0, -1e12, 349, 4);  // entirely left of the screen
    // The rows of this line cross the screen, but it starts at column 700 and moves right, so it
    // never meets a visible column.
    screen.line(700, -50, 2000, 900, 4);
    EXPECT_TRUE(pixelsOf(screen, 4).empty());
}

TEST(GraphicsScreenTest, RectangleIsAnOutline) {
    GraphicsScreen screen;
    screen.rectangle(10, 10, 20, 15, 6);
    PixelSet drawn = pixelsOf(screen, 6);
    // Both corners belong to the outline, making it 11 columns by 6 rows: two full rows of 11, and
    // 4 more pixels in each side column once the corners are counted, 30 in all.
    EXPECT_EQ(drawn.size(), 2u * 11 + 2u * 4);
    for (auto [x, y] : drawn) {
        EXPECT_TRUE(x == 10 || x == 20 || y == 10 || y == 15) << x << "," << y;
    }
}

TEST(GraphicsScreenTest, FullViewFramesRunAlongTheEdges) {
    GraphicsScreen screen;
    screen.setWindow(-30, -20, 20, 20);
    screen.rectangle(-30, -20, 20, 20, 5);
    // The window's corners map exactly to the corner pixels, so the frame fills the outermost rows
    // and columns, 1976 pixels, and none of it is clipped away.
    EXPECT_EQ(pixelsOf(screen, 5).size(), 2u * 640 + 2u * 348);
    EXPECT_EQ(screen.pixel(0, 0), 5);
    EXPECT_EQ(screen.pixel(639, 349), 5);
}

// Radii in pixels are the radius times the horizontal scale, and that times the aspect.
TEST(GraphicsScreenTest, CircleReachesItsRadiiAndIsSymmetric) {
    struct Case {
        double radius, aspect;
        int radiusX, radiusY;
    };
    // Without a window the horizontal scale is 1, so 4 * 0.729 = 2.916 gives a vertical radius of
    // 3 and 12 * 0.05 = 0.6 gives 1. For radius 0 the checks below leave room for the centre pixel
    // alone.
    const Case cases[] = {{0, 1, 0, 0},   {1, 1, 1, 1},     {2, 0.5, 2, 1},    {3, 1, 3, 3},
                          {10, 0.5, 10, 5}, {4, 0.729, 4, 3}, {100, 1.5, 100, 150}, {1, 3, 1, 3},
                          {12, 0.05, 12, 1}};
    for (const Case& c : cases) {
        GraphicsScreen screen;
        screen.circle(320, 175, c.radius, 12, c.aspect);
        PixelSet drawn = pixelsOf(screen, 12);
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " aspect " << c.aspect);
        EXPECT_TRUE(drawn.contains({320 - c.radiusX, 175}));
        EXPECT_TRUE(drawn.contains({320 + c.radiusX, 175}));
        EXPECT_TRUE(drawn.contains({320, 175 - c.radiusY}));
        EXPECT_TRUE(drawn.contains({320, 175 + c.radiusY}));
        for (auto [x, y] : drawn) {
            EXPECT_LE(std::abs(x - 320), c.radiusX) << x << "," << y;
            EXPECT_LE(std::abs(y - 175), c.radiusY) << x << "," << y;
            // Mirroring about column 320 turns x into 640 - x, and about row 175 turns y into 350
            // - y.
            EXPECT_TRUE(drawn.contains({640 - x, y})) << x << "," << y;
            EXPECT_TRUE(drawn.contains({x, 350 - y})) << x << "," << y;
        }
    }
}

TEST(GraphicsScreenTest, EchoDotOfTheFullViewIsAboutSevenBySeven) {
    GraphicsScreen screen;
    screen.setWindow(-30, -20, 20, 20);
    // The horizontal radius is 0.274 * 12.78 = 3.502 pixels, which rounds to 4, so the outline
    // spans columns 379 to 387.
    screen.circle(0, 0, 0.274, 1);  // default aspect
    PixelSet drawn = pixelsOf(screen, 1);
    // Pairs compare by column first, so the smallest and largest give the outermost columns. They
    // say nothing about the outermost rows, which need the loop below.
    auto [minX, maxX] = std::minmax_element(drawn.begin(), drawn.end());
    EXPECT_EQ(minX->first, 383 - 4);
    EXPECT_EQ(maxX->first, 383 + 4);
    int top = 350, bottom = -1;
    for (auto p : drawn) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    EXPECT_EQ(top, 175 - 3);
    EXPECT_EQ(bottom, 175 + 3);
}

// A fill from inside a circle stays inside the circle's bounding box: the outline has
// no gap at any size or aspect.
TEST(GraphicsScreenTest, FillInsideACircleNeverLeaks) {
    const double aspects[] = {kDefaultAspect, 0.5, 1.0, 0.1, 2.5};
    const double radii[] = {1, 1.4, 2, 2.6, 3, 4, 5, 7.5, 12, 33, 100, 170};
    for (double aspect : aspects) {
        for (double radius : radii) {
            GraphicsScreen screen;
            // The centre rounds to (320, 175), and the bounds below are measured from that pixel.
            screen.circle(320.3, 174.8, radius, 4, aspect);
            screen.paint(320.3, 174.8, 11, 4);
            SCOPED_TRACE(::testing::Message() << "radius " << radius << " aspect " << aspect);
            // Radii are rounded as the drawing rounds them: 7.5 gives 8, and 33 at aspect 0.1
            // gives a vertical radius of 3.
            int radiusX = static_cast<int>(std::floor(radius + 0.5));
            int radiusY = static_cast<int>(std::floor(radius * aspect + 0.5));
            PixelSet filled = pixelsOf(screen, 11);
            for (auto [x, y] : filled) {
                ASSERT_LE(std::abs(x - 320), radiusX) << x << "," << y;
                ASSERT_LE(std::abs(y - 175), radiusY) << x << "," << y;
            }
            // A flatter circle may have its centre on the outline, where a fill does not start, so
            // only the bounds are checked for it. From 2 up, the centre and the pixel beside the
            // right end must be filled, which a fill that did nothing would fail.
            if (radiusY >= 2) {
                EXPECT_TRUE(filled.contains({320, 175}));
                EXPECT_TRUE(filled.contains({320 + radiusX - 1, 175}));
            }
        }
    }
}

// Clipping must not change the pixels that stay on the screen: a circle half off the
// left edge shows exactly the right part of the same circle drawn in the middle.
TEST(GraphicsScreenTest, CirclePartlyOffScreenIsTheVisiblePartOfTheWholeOne) {
    struct Case {
        double centreX, centreY, radius, aspect;
        int shift;  // where the second copy is drawn, in columns to the right
    };
    // Shifts are whole columns, so both centres round the same way and the two copies differ by
    // exactly the shift.
    const Case cases[] = {{0, 175, 50, 1, 300},           {-30, 100, 80, 0.5, 300},
                          {639, 349, 60, kDefaultAspect, -300}, {320, -40, 100, 0.729, 300},
                          {320, 1800, 1700, 1, 300},       {-1000, 175, 1100, 0.2, 300},
                          {700, 175, 120, 1, -400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "centre " << c.centreX << "," << c.centreY << " radius " << c.radius);
        GraphicsScreen clipped, shifted;
        clipped.circle(c.centreX, c.centreY, c.radius, 14, c.aspect);
        shifted.circle(c.centreX + c.shift, c.centreY, c.radius, 14, c.aspect);
        // Two blank screens would compare equal, so the clipped circle must show at least one
        // pixel.
        ASSERT_FALSE(pixelsOf(clipped, 14).empty());
        for (int y = 0; y < kGraphicsHeight; ++y) {
            // Only columns visible in both copies are compared. A shift of 300 pairs columns 0 to
            // 339 with 300 to 639; a shift of -300 pairs 300 to 639 with 0 to 339.
            for (int x = std::max(0, -c.shift); x < std::min(kGraphicsWidth, kGraphicsWidth - c.shift); ++x) {
                ASSERT_EQ(clipped.pixel(x, y), shifted.pixel(x + c.shift, y)) << x << "," << y;
            }
        }
    }
}

TEST(GraphicsScreenTest, HugeCircleArcHoldsItsFill) {
    GraphicsScreen screen;
    screen.circle(320, 1800, 1700, 2, 1.0);  // only the top of the arc, near row 100, shows
    // The start is 1800 - 349 = 1451 pixels from the centre, inside the circle. The arc leaves the
    // screen at both sides near row 130, so arc and screen edges together must hold the fill.
    screen.paint(320, 349, 3, 2);
    PixelSet filled = pixelsOf(screen, 3);
    ASSERT_FALSE(filled.empty());
    for (auto [x, y] : filled) {
        double dx = x - 320.0, dy = y - 1800.0;
        // One pixel of slack allows for the rounding of the arc.
        ASSERT_LE(dx * dx + dy * dy, 1701.0 * 1701.0) << x << "," << y;
    }
    // This pixel is 1750 from the centre, outside the arc.
    EXPECT_EQ(screen.pixel(320, 50), 0);
}

TEST(GraphicsScreenTest, CirclesWhollyOffScreenDrawNothing) {
    GraphicsScreen screen;
    screen.circle(5000, 5000, 10, 7, 1);
    screen.circle(320, 175, 5000, 7, 1);  // the screen lies inside it
    screen.circle(-1e9, 175, 1e6, 7, 1);
    // A radius beyond the range of a 32-bit integer must still put no pixel on the screen.
    screen.circle(320, 175, 1e15, 7, 0.5);
    EXPECT_TRUE(pixelsOf(screen, 7).empty());
}

TEST(GraphicsScreenTest, FillStartingOnTheBorderColourPaintsNothing) {
    GraphicsScreen screen;
    screen.circle(100, 100, 10, 4, 1);
    // This is a copy, so the fill that follows cannot change what it is compared with.
    std::vector<std::uint8_t> before = screen.pixels();
    screen.paint(110, 100, 9, 4);  // on the outline itself
    EXPECT_EQ(screen.pixels(), before);
    screen.paint(100, 100, 4, 4);  // inside, painted with the border colour
    screen.paint(100, 100, 4, 4);  // the second time the start pixel has it
    // The first fill closes the inside with the border colour, and the second finds its start on
    // the border and stops at once. The corner pixel shows that neither got out.
    EXPECT_EQ(screen.pixel(100, 100), 4);
    EXPECT_EQ(screen.pixel(0, 0), 0);
}

TEST(GraphicsScreenTest, FillFromOffTheScreenPaintsNothing) {
    GraphicsScreen screen;
    screen.setWindow(-30, -20, 20, 20);
    // The starts map to column -13, to row 350 (40.1 * 8.725 = 349.87, one past the last row) and
    // to column 703. Moving such a start to the nearest edge would flood the blank screen.
    screen.paint(-31, 0, 5, 5);
    screen.paint(0, 20.1, 5, 5);
    screen.paint(25, 0, 5, 5);
    EXPECT_TRUE(pixelsOf(screen, 5).empty());
}

TEST(GraphicsScreenTest, FillOverwritesOtherColoursUpToTheBorder) {
    GraphicsScreen screen;
    screen.setPixel(5, 5, 2);  // outside the border: must stay
    screen.rectangle(10, 10, 30, 20, 4);
    // Scattered pixels of other colours, and of the fill colour itself, lie in the way; only
    // colour 4 may stop the fill.
    for (int x = 11; x < 28; x += 3) {
        screen.setPixel(x, 12, 2);
        screen.setPixel(x, 15, 7);  // already the fill colour
        screen.setPixel(x + 1, 18, 15);
    }
    // The wall covers the full inner height, rows 11 to 19, so columns 26 to 29 can be reached
    // only through it.
    screen.line(25, 11, 25, 19, 7);  // a wall of the fill colour does not stop the fill
    screen.paint(20, 14, 7, 4);
    for (int y = 11; y < 20; ++y) {
        for (int x = 11; x < 30; ++x) {
            ASSERT_EQ(screen.pixel(x, y), 7) << x << "," << y;
        }
    }
    // All 60 pixels of the outline must survive: the fill stops before the border and does not
    // paint it.
    EXPECT_EQ(pixelsOf(screen, 4).size(), 2u * 21 + 2u * 9);
    EXPECT_EQ(screen.pixel(5, 5), 2);
    EXPECT_EQ(screen.pixel(9, 14), 0);
    EXPECT_EQ(screen.pixel(31, 14), 0);
}

// A winding corridor needs many seeds: every pixel of it is reached, nothing beyond.
TEST(GraphicsScreenTest, FillFollowsAWindingCorridor) {
    GraphicsScreen screen;
    screen.rectangle(0, 0, 60, 40, 1);
    // These walls hang from the top and leave a gap at rows 31 to 39; the next two rise from the
    // bottom and leave one at rows 1 to 9. The fill has to pass six lanes, down and up in turn.
    for (int x : {10, 30, 50}) {
        screen.line(x, 0, x, 30, 1);
    }
    for (int x : {20, 40}) {
        screen.line(x, 40, x, 10, 1);
    }
    screen.line(100, 0, 100, 349, 1);  // a second region, not connected
    screen.paint(5, 5, 13, 1);
    for (int y = 1; y < 40; ++y) {
        for (int x = 1; x < 60; ++x) {
            // Wall pixels keep colour 1; what is not wall must have been reached.
            if (screen.pixel(x, y) != 1) {
                ASSERT_EQ(screen.pixel(x, y), 13) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(screen.pixel(61, 20), 0);
    EXPECT_EQ(screen.pixel(200, 20), 0);
}

// An 8-connected diagonal wall holds a 4-connected fill.
TEST(GraphicsScreenTest, FillDoesNotCrossADiagonalWall) {
    GraphicsScreen screen;
    // The wall ends on the last row, so it cuts the screen in two with no way round. A fill that
    // also stepped diagonally would slip between its pixels.
    screen.line(0, 0, 349, 349, 6);
    screen.paint(300, 10, 10, 6);
    for (auto [x, y] : pixelsOf(screen, 10)) {
        ASSERT_GT(x, y) << x << "," << y;
    }
    EXPECT_EQ(screen.pixel(10, 300), 0);
    EXPECT_EQ(screen.pixel(639, 0), 10);
}

TEST(GraphicsScreenTest, FillCoversTheWholeScreen) {
    GraphicsScreen screen;
    fillScreen(screen, 5);
    EXPECT_EQ(pixelsOf(screen, 5).size(), static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight);
}

TEST(GraphicsScreenTest, OneColourScreenGivesFullAndEmptyPlanes) {
    GraphicsScreen screen;
    fillScreen(screen, 5);
    std::vector<std::uint8_t> plane(kPlaneBytes);
    for (int p = 0; p < kPlaneCount; ++p) {
        screen.readPlane(p, plane);
        // Colour 5 is binary 0101, so planes 0 and 2 are all ones and planes 1 and 3 all zeros.
        std::uint8_t expected = (p == 0 || p == 2) ? 0xFF : 0x00;
        EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [expected](std::uint8_t b) { return b == expected; }))
            << "plane " << p;
    }
}

TEST(GraphicsScreenTest, PlanesHoldTheLeftmostPixelInTheTopBit) {
    GraphicsScreen screen;
    screen.setPixel(0, 0, 1);
    // Row 1 starts at byte 80. Column 9 is the second pixel of the next byte, so plane 3 holds
    // 0x40 in byte 81.
    screen.setPixel(9, 1, 8);
    screen.setPixel(639, 349, 6);
    std::vector<std::uint8_t> plane(kPlaneBytes);
    screen.readPlane(0, plane);
    EXPECT_EQ(plane[0], 0x80);
    screen.readPlane(3, plane);
    EXPECT_EQ(plane[80 + 1], 0x40);
    screen.readPlane(1, plane);
    EXPECT_EQ(plane[kPlaneBytes - 1], 0x01);
    screen.readPlane(2, plane);
    EXPECT_EQ(plane[kPlaneBytes - 1], 0x01);
    // Colours 1 and 8 do not have bit 2, so plane 2 holds nothing but the last pixel, of colour 6.
    EXPECT_EQ(std::count_if(plane.begin(), plane.end(), [](std::uint8_t b) { return b != 0; }), 1);
}

TEST(GraphicsScreenTest, PlanesWrittenIntoAClearedScreenReproduceIt) {
    GraphicsScreen original;
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) {
            // The varied pattern keeps neighbouring pixels from being alike, so swapped bits or
            // shifted bytes would show.
            original.setPixel(x, y, (x * 7 + y * 13 + x * y / 5) % 16);
        }
    }
    GraphicsScreen copy;
    std::vector<std::uint8_t> plane(kPlaneBytes);
    for (int p = 0; p < kPlaneCount; ++p) {
        original.readPlane(p, plane);
        // Each write may set only its own bit; one that reset the others would lose the planes
        // copied before it.
        copy.writePlane(p, plane);
    }
    EXPECT_EQ(copy.pixels(), original.pixels());
}

TEST(GraphicsScreenTest, WritingOnePlaneLeavesTheOthers) {
    GraphicsScreen screen;
    fillScreen(screen, 5);
    std::vector<std::uint8_t> ones(kPlaneBytes, 0xFF);
    screen.writePlane(1, ones);
    // Setting bit 1 turns colour 5 into 7 everywhere.
    EXPECT_EQ(pixelsOf(screen, 7).size(), static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight);
    std::vector<std::uint8_t> zeros(2, 0x00);  // only the first 16 pixels of row 0
    screen.writePlane(0, zeros);
    // Two zero bytes clear bit 0 of pixels 0 to 15, turning 7 into 6. Pixel 16 and the next row
    // lie beyond the data and keep their colour.
    EXPECT_EQ(screen.pixel(15, 0), 6);
    EXPECT_EQ(screen.pixel(16, 0), 7);
    EXPECT_EQ(screen.pixel(0, 1), 7);
}

TEST(GraphicsScreenTest, ShortAndLongPlaneBuffers) {
    GraphicsScreen screen;
    fillScreen(screen, 15);
    // The filler 0x11 is neither of the values a one-colour plane gives, so a byte left unwritten
    // would be noticed.
    std::vector<std::uint8_t> shortBuffer(3, 0x11);
    screen.readPlane(2, shortBuffer);
    EXPECT_EQ(shortBuffer, std::vector<std::uint8_t>(3, 0xFF));
    std::vector<std::uint8_t> longBuffer(kPlaneBytes + 10, 0x11);
    screen.readPlane(0, longBuffer);
    EXPECT_EQ(longBuffer[kPlaneBytes - 1], 0xFF);
    // Bytes past the end of the plane are set to zero and do not keep the filler.
    EXPECT_EQ(longBuffer[kPlaneBytes], 0x00);
    std::vector<std::uint8_t> zeros(kPlaneBytes + 10, 0x00);
    screen.writePlane(3, zeros);
    // The surplus bytes are ignored, and clearing bit 3 turns 15 into 7 down to the last pixel.
    EXPECT_EQ(screen.pixel(639, 349), 7);
    screen.readPlane(4, shortBuffer);  // no such plane
    // The buffer held 0xFF from the earlier read, so the zeros prove that a read of a plane that
    // does not exist still writes it.
    EXPECT_EQ(shortBuffer, std::vector<std::uint8_t>(3, 0x00));
}

}  // namespace
}  // namespace nimbra

namespace nimbra {
namespace {

// Where outlines are tried: the windows of the views, pixel coordinates and a tiny
// window whose dots are larger than the screen, with radii and aspects of every size.
struct OutlineCase {
    double x1, y1, x2, y2, radius, aspect;
};

std::vector<OutlineCase> outlineCases() {
    struct Window {
        double x1, y1, x2, y2;
    };
    const Window windows[] = {{-30, -20, 20, 20}, {-1, -1, 1, 1}, {0, 0, 639, 349}, {0, 0, 6.39, 3.49}};
    const double radii[] = {0, 0.05, 0.15, 0.274, 0.6};
    const double aspects[] = {kDefaultAspect, 0.5, 1, 0};
    std::vector<OutlineCase> cases;
    // Four windows, five radii and four aspects give 80 cases. The same radius of 0.6 is about 8
    // columns in the first window, 192 in the second, 1 in the third and 60 in the last.
    for (const Window& w : windows)
        for (double radius : radii)
            for (double aspect : aspects) cases.push_back({w.x1, w.y1, w.x2, w.y2, radius, aspect});
    return cases;
}

GraphicsScreen screenIn(const OutlineCase& c) {
    GraphicsScreen screen;
    screen.setWindow(c.x1, c.y1, c.x2, c.y2);
    return screen;
}

std::string describe(const OutlineCase& c) {
    return "window " + std::to_string(c.x1) + " radius " + std::to_string(c.radius) + " aspect " +
           std::to_string(c.aspect);
}

// A stamped outline is the circle, clipping included, wherever its centre lies.
TEST(CircleOutlineTest, StampIsTheCircleAtEveryCentre) {
    std::mt19937 random(7);
    // Centres reach a tenth of the window beyond its edges, so some outlines are partly or wholly
    // clipped.
    std::uniform_real_distribution<double> unit(-0.1, 1.1);
    for (const OutlineCase& c : outlineCases()) {
        GraphicsScreen circles = screenIn(c), stamps = screenIn(c);
        // The outline depends on the window's scale, so it is made after the window is set, then
        // used for 60 centres.
        CircleOutline outline = stamps.circleOutline(c.radius, c.aspect);
        for (int i = 0; i < 60; ++i) {
            double x = c.x1 + unit(random) * (c.x2 - c.x1);
            double y = c.y1 + unit(random) * (c.y2 - c.y1);
            // Colours run from 1 to 15 and leave out the background, on which a stamp would be
            // invisible.
            int colour = 1 + i % 15;
            circles.circle(x, y, c.radius, colour, c.aspect);
            stamps.stampCircle(outline, stamps.toPixel(x, y), colour);
        }
        ASSERT_EQ(stamps.pixels(), circles.pixels()) << describe(c);
    }
}

// A filled dot is the stamped outline and a fill from its centre up to its colour, on
// screens crowded with dots of the same colour and of others, wherever its centre lies.
TEST(CircleOutlineTest, FilledDotIsTheStampAndAFillFromTheCentre) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(-0.1, 1.1);
    // The spread is a fiftieth of the window, about 13 columns, so the 30 dots around one cell
    // overlap heavily.
    std::normal_distribution<double> near(0, 0.02);
    for (const OutlineCase& c : outlineCases()) {
        GraphicsScreen plain = screenIn(c), fast = screenIn(c);
        CircleOutline outline = fast.circleOutline(c.radius, c.aspect);
        double cellX = 0, cellY = 0;
        for (int i = 0; i < 300; ++i) {
            if (i % 30 == 0) {
                cellX = unit(random);
                cellY = unit(random);
            }
            double x = c.x1 + (cellX + near(random)) * (c.x2 - c.x1);
            double y = c.y1 + (cellY + near(random)) * (c.y2 - c.y1);
            int colour = i % 3 == 0 ? 12 : 10;
            plain.stampCircle(outline, plain.toPixel(x, y), colour);
            // This fill is bounded by the dot's own colour alone: it starts only if the centre
            // does not have that colour yet, it paints over dots of the other colour, and it can
            // escape where nothing closes it. The fast path has to match all of that.
            plain.paint(x, y, colour, colour);
            fast.stampFilledDot(outline, fast.toPixel(x, y), colour);
        }
        ASSERT_EQ(fast.pixels(), plain.pixels()) << describe(c);
    }
}

// On a blank screen the fill of a lone dot takes exactly the interior the outline keeps;
// where it keeps none, the fill does not start or runs out of the outline's box.
TEST(CircleOutlineTest, TheInteriorIsWhatTheFillOfALoneOutlineTakes) {
    for (double radiusPixels : {0.4, 1.0, 2.0, 3.5, 9.0, 30.0}) {
        GraphicsScreen screen;  // no window: pixel coordinates
        CircleOutline outline = screen.circleOutline(radiusPixels);
        screen.stampCircle(outline, {320, 175}, 14);
        // The outline is kept apart from the fill, since both use colour 14 and could not be told
        // from each other afterwards.
        std::vector<std::uint8_t> stamped = screen.pixels();
        screen.paint(320, 175, 14, 14);
        std::vector<std::ptrdiff_t> filled;
        bool outsideTheBox = false;
        for (std::size_t i = 0; i < stamped.size(); ++i) {
            if (screen.pixels()[i] != 14 || stamped[i] == 14) continue;
            int dx = static_cast<int>(i % kGraphicsWidth) - 320, dy = static_cast<int>(i / kGraphicsWidth) - 175;
            outsideTheBox = outsideTheBox || std::abs(dx) > outline.radiusX || std::abs(dy) > outline.radiusY;
            // Offsets are distances in the row-by-row pixel array: the pixel just above the centre
            // is -640. They are gathered in rising order, and the comparison below requires the
            // outline to list them in that order too.
            filled.push_back(dy * kGraphicsWidth + dx);
        }
        if (outline.interiorIndexOffsets.empty())
            EXPECT_TRUE(filled.empty() || outsideTheBox) << "radius " << radiusPixels;
        else
            EXPECT_EQ(outline.interiorIndexOffsets, filled) << "radius " << radiusPixels;
        // Without this, an outline that never kept an interior could pass on the weaker check
        // above.
        if (radiusPixels >= 3.5) {
            EXPECT_FALSE(outline.interiorIndexOffsets.empty()) << "radius " << radiusPixels;
        }
    }
}

TEST(CircleOutlineTest, EachPixelOnceAndNothingForARadiusThatDrawsNothing) {
    GraphicsScreen screen;
    screen.setWindow(-30, -20, 20, 20);
    CircleOutline outline = screen.circleOutline(0.274);
    EXPECT_EQ(outline.radiusX, 4);
    EXPECT_EQ(outline.radiusY, 3);
    std::set<std::pair<int, int>> distinct;
    // The set drops duplicates, so equal sizes mean that no offset is listed twice.
    for (PixelPoint offset : outline.offsets) distinct.insert({offset.x, offset.y});
    EXPECT_EQ(distinct.size(), outline.offsets.size());
    EXPECT_TRUE(screen.circleOutline(-1).offsets.empty());
    screen.stampCircle(screen.circleOutline(-1), {320, 175}, 4);
    EXPECT_TRUE(pixelsOf(screen, 4).empty());
}

// Plane bytes packed and unpacked eight pixels at a time hold, bit for bit, what the
// pixels do: bit p of pixel 8k + i is bit 7 - i of byte k.
TEST(GraphicsScreenPlanesTest, RandomScreensPackAndUnpackBitForBit) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> colourOf(0, 15), byteOf(0, 255);
    for (int round = 0; round < 3; ++round) {
        GraphicsScreen screen;
        for (int y = 0; y < kGraphicsHeight; ++y)
            for (int x = 0; x < kGraphicsWidth; ++x) screen.setPixel(x, y, colourOf(random));
        for (int plane = 0; plane < kPlaneCount; ++plane) {
            std::vector<std::uint8_t> bytes(kPlaneBytes);
            screen.readPlane(plane, bytes);
            for (int byte = 0; byte < kPlaneBytes; ++byte) {
                for (int bit = 0; bit < 8; ++bit) {
                    // Each row takes 80 bytes. Byte 81, bit 1 is therefore column 1 * 8 + 1 = 9 of
                    // row 1.
                    int x = (byte % kPlaneBytesPerRow) * 8 + bit, y = byte / kPlaneBytesPerRow;
                    ASSERT_EQ((bytes[static_cast<std::size_t>(byte)] >> (7 - bit)) & 1, (screen.pixel(x, y) >> plane) & 1)
                        << "plane " << plane << " byte " << byte << " bit " << bit;
                }
            }
        }
        // A random plane written over the screen changes that bit alone.
        GraphicsScreen before = screen;
        int plane = round % kPlaneCount;
        // Thirteen bytes are 104 pixels, so columns 536 to 639 of the last row must stay as they
        // were.
        std::vector<std::uint8_t> data(kPlaneBytes - 13);  // a short plane leaves the rest
        for (std::uint8_t& value : data) value = static_cast<std::uint8_t>(byteOf(random));
        screen.writePlane(plane, data);
        for (int y = 0; y < kGraphicsHeight; ++y) {
            for (int x = 0; x < kGraphicsWidth; ++x) {
                std::size_t byte = static_cast<std::size_t>(y * kPlaneBytesPerRow + x / 8);
                int bit = byte < data.size() ? (data[byte] >> (7 - x % 8)) & 1 : (before.pixel(x, y) >> plane) & 1;
                // The plane's bit is cleared before the new one goes in. Colour 5 with a 1 in
                // plane 1 becomes 7; with a 0 it stays 5.
                int expected = (before.pixel(x, y) & ~(1 << plane)) | (bit << plane);
                ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y << " plane " << plane;
            }
        }
    }
}

}  // namespace
}  // namespace nimbra

namespace nimbra {
namespace {

// Rounding to pixels is the floor of value + 0.5 everywhere: halves up on both sides of
// zero, far values held at the limit, not a number far off the screen.
TEST(RoundPixelTest, HalvesUpOnBothSidesOfZero) {
    // Rounding halves away from zero would turn -2.5 into -3, and cutting off the fraction after
    // adding 0.5 would turn -0.7 into 0. Not a number takes the lower limit, as a far negative
    // value does.
    const std::pair<double, std::int64_t> cases[] = {
        {0.0, 0},   {0.49, 0},  {0.5, 1},   {-0.5, 0},  {-0.51, -1}, {-0.7, -1},
        {-1.5, -1}, {-2.5, -2}, {2.5, 3},   {382.5, 383}, {-1e300, -(1 << 28)}, {1e300, 1 << 28},
        {std::nan(""), -(1 << 28)}};
    for (auto [value, pixel] : cases) EXPECT_EQ(roundPixel(value), pixel) << value;
    std::mt19937 random(3);
    std::uniform_int_distribution<int> eighths(-16000, 16000);
    for (int i = 0; i < 10000; ++i) {
        // Eighths are exact in binary, so adding 0.5 brings in no rounding error of its own and
        // the floor is a reliable reference.
        double value = eighths(random) / 8.0;  // exact halves and quarters among them
        ASSERT_EQ(roundPixel(value), static_cast<std::int64_t>(std::floor(value + 0.5))) << value;
    }
}

}  // namespace
}  // namespace nimbra
