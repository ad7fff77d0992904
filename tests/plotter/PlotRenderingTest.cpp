/*
 * Checks the full map and its echo layer pixel by pixel on a headless screen. Tests of the whole
 * map set the samples, call drawFullView and look at fixed places; tests of echoes alone call
 * blankView first, because drawEchoes needs a screen already cleared and a window already set.
 * Where the exact shape matters, the expected picture is drawn with the screen's own circle and
 * paint and compared whole. Both pictures use the same screen, so the first has to be copied
 * before the second is begun.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlotFixture.h"
#include "plotter/Echoes.h"
#include "plotter/FullView.h"
#include "plotter/PlotCaptions.h"
#include "plotter/PlotLoop.h"
#include "plotter/PlotView.h"

namespace nimbra {
namespace {

using testing::cellHasColour;
using testing::kCaptionColour;
using testing::kLevelColours;
using testing::kPointerColour;
using testing::kRingColour;

class PlotRendering : public testing::PlotFixture {};

TEST_F(PlotRendering, TheHomeDotIsCyanNearTheMiddle) {
    setSamples({});
    // Starts from another view so that the reset to 0 checked at the end is a real change.
    plotter().currentView = 3;
    showView(plotter(), kFullView);
    PixelPoint home = graphics().toPixel(0, 0);
    // The window runs from 30 degrees west to 20 east, so home lies 30/50 of the way across: 0.6 *
    // 639 = 383.4. It is halfway down, about 175.
    EXPECT_NEAR(home.x, 383, 1);
    EXPECT_NEAR(home.y, 175, 1);
    EXPECT_EQ(graphics().pixel(home.x, home.y), 3);
    EXPECT_EQ(plotter().currentView, 0);
}

TEST_F(PlotRendering, FramesRunAlongTheEdges) {
    setSamples({});
    drawFullView(pictureOf(plotter()));
    const GraphicsScreen& g = graphics();
    // The outer frame, magenta, on the screen's edge.
    EXPECT_EQ(g.pixel(0, 200), 5);
    EXPECT_EQ(g.pixel(639, 200), 5);
    EXPECT_EQ(g.pixel(300, 0), 5);
    EXPECT_EQ(g.pixel(300, 349), 5);
    // The inner frame, brown, half a degree inside.
    PixelPoint topLeft = g.toPixel(-29.5, -19.5), bottomRight = g.toPixel(19.5, 19.5);
    EXPECT_EQ(g.pixel(topLeft.x, 200), 6);
    EXPECT_EQ(g.pixel(bottomRight.x, 200), 6);
    EXPECT_EQ(g.pixel(300, topLeft.y), 6);
    EXPECT_EQ(g.pixel(300, bottomRight.y), 6);
    // Two pixels further in is background, so the frame is a thin line and not a filled band.
    EXPECT_EQ(g.pixel(topLeft.x + 2, 200), 0);
}

TEST_F(PlotRendering, TheLegendHasADotOfEachLevelColourInItsBox) {
    setSamples({});
    drawFullView(pictureOf(plotter()));
    const double rows[] = {-17.7, -16.1, -14.5, -12.9};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(pixelAt(-29, rows[k - 1]), kLevelColours[k]) << "level " << k;
    // Colour 6 marks the legend box as well as the inner frame; these two points are on its right
    // side and its bottom edge.
    EXPECT_EQ(pixelAt(-28.334, -15), 6);
    EXPECT_EQ(pixelAt(-29, -11.1), 6);
    // The words serve only as failure messages. What is checked is that the cell at column 4 holds
    // some pixel of the level's colour, not which letter it shows.
    const char* names[] = {"LIGHT", "MODERATE", "HEAVY", "EXTREME"};
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(cellHasColour(graphics(), k + 1, 4, kLevelColours[k])) << names[k - 1];
}

TEST_F(PlotRendering, RingsEvery150MilesInTheRingColourAtAspectOneHalf) {
    setSamples({});
    drawFullView(pictureOf(plotter()));
    const GraphicsScreen& g = graphics();
    PixelPoint home = g.toPixel(0, 0);
    for (double radius : kFullViewRings) {
        double across = radius * g.pixelsPerUnitX();
        // The height comes from the horizontal scale and not the vertical one: it is half the
        // pixels across. A radius of 5 degrees, for example, is about 64 pixels sideways and 32 up
        // or down.
        int a = static_cast<int>(std::lround(across)), b = static_cast<int>(std::lround(across * 0.5));
        EXPECT_EQ(g.pixel(home.x + a, home.y), kRingColour) << "radius " << radius;
        EXPECT_EQ(g.pixel(home.x - a, home.y), kRingColour) << "radius " << radius;
        EXPECT_EQ(g.pixel(home.x, home.y - b), kRingColour) << "radius " << radius;
        EXPECT_EQ(g.pixel(home.x, home.y + b), kRingColour) << "radius " << radius;
        // Background just inside the line shows that the ring is an outline and not a disc.
        EXPECT_EQ(g.pixel(home.x + a - 2, home.y), 0) << "radius " << radius;
    }
    EXPECT_TRUE(cellHasColour(g, 23, 25, kRingColour));  // "Rings at 150, ..."
}

TEST_F(PlotRendering, TheNorthPointerAndTheCityLabels) {
    setSamples({});
    drawFullView(pictureOf(plotter()));
    EXPECT_EQ(pixelAt(17, -17), kPointerColour);
    EXPECT_EQ(pixelAt(16.75, -16.5), kPointerColour);
    EXPECT_TRUE(cellHasColour(graphics(), 2, 77, kPointerColour));
    const struct {
        // Each label takes three columns, as the fixture's names have three letters. Row 13 has
        // the colour of the home dot, and the other rows have the neighbours' colours in an order
        // different from their numbering.
        int row, colour;
    } labels[] = {{7, 2}, {9, 1}, {11, 4}, {13, 3}, {15, 5}, {17, 6}, {19, 7}};
    for (const auto& label : labels)
        for (int column = 75; column <= 77; ++column)
            EXPECT_TRUE(cellHasColour(graphics(), label.row, column, label.colour)) << "row " << label.row;
}

TEST_F(PlotRendering, NeighboursAreDrawnInTheirFixedColours) {
    ParameterRecord& p = plotter().common.parameters;
    const int colours[6] = {4, 5, 6, 1, 2, 7};
    for (std::size_t i = 0; i < 6; ++i) {
        p.neighbours[i].latitude = p.home.latitude - 5.0f;
        // Subtracting from the longitude moves east, so the neighbours stand at x = -10, -6, -2,
        // 2, 6 and 10, all 5 degrees south and too far apart to cover one another.
        p.neighbours[i].longitude = p.home.longitude - (4.0f * static_cast<float>(i) - 10.0f);
    }
    setSamples({});
    drawFullView(pictureOf(plotter()));
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(pixelAt(4.0 * static_cast<double>(i) - 10.0, 5), colours[i]) << "neighbour " << i + 1;
}

TEST_F(PlotRendering, HeavierLevelsCoverLighterOnesAndNeverTheReverse) {
    for (bool heavyFirst : {true, false}) {
        blankView(0);
        EchoSample light = sampleAt(5, 5, 1), heavy = sampleAt(5, 5, 4);
        // Both list orders must give the same result, so the level decides what ends up on top and
        // not the place in the list.
        setSamples(heavyFirst ? std::vector<EchoSample>{heavy, light} : std::vector<EchoSample>{light, heavy});
        drawEchoes(pictureOf(plotter()));
        EXPECT_EQ(pixelAt(5, 5), kLevelColours[4]) << (heavyFirst ? "heavy first" : "light first");
    }
}

TEST_F(PlotRendering, TheFirstItemIsNeverDrawn) {
    blankView(0);
    // With no header in front, the sample itself takes the first place and is passed over.
    setSamplesWithoutHeader({sampleAt(5, 5, 3)});
    drawEchoes(pictureOf(plotter()));
    EXPECT_EQ(pixelAt(5, 5), 0);

    blankView(0);
    // The first and third samples are identical, yet the spot is painted: items are skipped for
    // their position in the list, not for their value.
    setSamplesWithoutHeader({sampleAt(5, 5, 3), sampleAt(-5, 5, 3), sampleAt(5, 5, 3)});
    drawEchoes(pictureOf(plotter()));
    EXPECT_EQ(pixelAt(-5, 5), kLevelColours[3]);
    EXPECT_EQ(pixelAt(5, 5), kLevelColours[3]);
}

TEST_F(PlotRendering, LevelsOtherThanOneToFourAreNeverDrawn) {
    blankView(0);
    // All four places are well inside the window, so only the level can keep them from being
    // drawn.
    setSamples({sampleAt(5, 5, 0), sampleAt(6, 5, 5), sampleAt(7, 5, 8), sampleAt(8, 5, 9)});
    drawEchoes(pictureOf(plotter()));
    for (std::uint8_t pixel : graphics().pixels()) ASSERT_EQ(pixel, 0);
}

// The second dot's fill does not start, because its centre already has the border
// colour: the result is the first dot and the second one's outline, nothing more.
TEST_F(PlotRendering, ASameLevelDotInsideAnotherAddsOnlyItsOutline) {
    EchoSample first = sampleAt(5, 5, 2), second = sampleAt(5.2, 5, 2);
    blankView(0);
    setSamples({first, second});
    drawEchoes(pictureOf(plotter()));
    // Taken by value, because the reference below is drawn on this same screen.
    std::vector<std::uint8_t> drawn = graphics().pixels();

    GraphicsScreen& reference = blankView(0);
    reference.circle(5, 5, kEchoDotRadius, kLevelColours[2]);
    reference.paint(5, 5, kLevelColours[2], kLevelColours[2]);
    reference.circle(5.2, 5, kEchoDotRadius, kLevelColours[2]);
    EXPECT_EQ(drawn, reference.pixels());

    // Had the second dot been filled, it would have covered more.
    reference.paint(5.2 + kEchoDotRadius * 0.75, 5, kLevelColours[2], kLevelColours[2]);
    // The extra fill starts three quarters of a radius east of the second centre, in the strip the
    // first dot leaves empty. This proves that such a strip exists, without which the equality
    // above would say nothing about filling.
    EXPECT_NE(drawn, reference.pixels());
}

TEST_F(PlotRendering, ADotOfAnotherLevelInsideOneIsFilled) {
    blankView(0);
    setSamples({sampleAt(5, 5, 2), sampleAt(5.2, 5, 3)});
    drawEchoes(pictureOf(plotter()));
    // The centre holds level 2's colour, 14, which is not the border colour 12 of the new dot, so
    // this time the fill does start.
    EXPECT_EQ(pixelAt(5.2, 5), kLevelColours[3]);
}

TEST_F(PlotRendering, ASampleOffTheViewPaintsNothing) {
    const struct {
        double x, y;
    } far[] = {{-31, 0}, {21, 0}, {0, -21}, {0, 21}, {-45, 0}, {0, 60}, {-31, -21}, {30, 30}};
    for (const auto& place : far) {
        blankView(0);
        setSamples({sampleAt(place.x, place.y, 4)});
        drawEchoes(pictureOf(plotter()));
        for (std::uint8_t pixel : graphics().pixels()) ASSERT_EQ(pixel, 0) << place.x << ", " << place.y;
    }
    // Just off the edge: at most the part of its outline that is on the screen.
    blankView(0);
    // Only 0.1 degree past the left edge, so the outline reaches the screen while the centre,
    // where a fill would start, does not.
    setSamples({sampleAt(-30.1, 0, 4)});
    drawEchoes(pictureOf(plotter()));
    std::vector<std::uint8_t> drawn = graphics().pixels();
    GraphicsScreen& reference = blankView(0);
    reference.circle(-30.1, 0, kEchoDotRadius, kLevelColours[4]);
    EXPECT_EQ(drawn, reference.pixels());
    // Guards against two blank screens passing as equal.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), kLevelColours[4]), 0);
}

TEST_F(PlotRendering, ASampleOnHomeIsCoveredByTheHomeDotAgain) {
    setSamples({sampleAt(0, 0, 4)});
    drawFullView(pictureOf(plotter()));
    PixelPoint home = graphics().toPixel(0, 0);
    EXPECT_EQ(graphics().pixel(home.x, home.y), 3);
    // Three pixels east is outside the home dot but inside the echo's, so the echo was drawn and
    // home was then put back on top.
    EXPECT_EQ(graphics().pixel(home.x + 3, home.y), kLevelColours[4]);
}

TEST_F(PlotRendering, AnEmptyListAndAOneSampleListDrawTheSameMap) {
    setSamples({});
    drawFullView(pictureOf(plotter()));
    std::vector<std::uint8_t> empty = graphics().pixels();
    // The only sample stands in the header's place, so it must leave no trace on the map.
    setSamplesWithoutHeader({sampleAt(5, 5, 4)});
    drawFullView(pictureOf(plotter()));
    EXPECT_EQ(graphics().pixels(), empty);
    std::set<int> colours(empty.begin(), empty.end());
    EXPECT_EQ(colours.count(kLevelColours[4]), 1u);  // the legend only
    EXPECT_EQ(pixelAt(5, 5), 0);
}

TEST(TitleColumn, CentresOnColumn40RoundingDown) {
    // The column is (80 - length) / 2 rounded down: length 11 gives 34.5 and so 34, the same as
    // length 12. An empty title starts at 40 and one of 80 characters at 0.
    const struct {
        std::size_t length;
        int column;
    } cases[] = {{11, 34}, {12, 34}, {13, 33}, {0, 40}, {1, 39}, {2, 39}, {14, 33}, {80, 0}};
    for (const auto& c : cases) EXPECT_EQ(titleColumn(c.length), c.column) << "length " << c.length;
}

}  // namespace
}  // namespace nimbra
