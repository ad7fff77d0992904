/*
 * Checks views 1 to 4 by setting samples, drawing on a headless screen and reading pixels back by
 * degrees from home. The fixture gives levels, rings, captions and pointer different colours, so a
 * pixel's colour shows what drew it. Samples must be set before the draw, and positions looked up
 * after it, because converting degrees to pixels uses the window of the view last shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PlotFixture.h"
#include "plotter/FullView.h"
#include "plotter/MagnifiedViews.h"
#include "plotter/PlotLoop.h"
#include "plotter/PlotView.h"

namespace nimbra {
namespace {

using testing::kLevelColours;
using testing::kRingColour;

class MagnifiedViews : public testing::PlotFixture {};

TEST_F(MagnifiedViews, EachViewIsASquareWindowAboutHome) {
    // Indexed by view number; entry 0 only fills the place of the full view, which the loop leaves
    // out.
    const double halfWidths[] = {0, 10, 5, 2.5, 1};
    setSamples({});
    for (int view = 1; view <= 4; ++view) {
        showView(plotter(), view);
        EXPECT_EQ(plotter().currentView, view);
        double half = halfWidths[view];
        PixelPoint topLeft = graphics().toPixel(-half, -half), bottomRight = graphics().toPixel(half, half);
        EXPECT_EQ(topLeft.x, 0) << "view " << view;
        EXPECT_EQ(topLeft.y, 0) << "view " << view;
        EXPECT_EQ(bottomRight.x, 639) << "view " << view;
        EXPECT_EQ(bottomRight.y, 349) << "view " << view;
        EXPECT_EQ(pixelAt(0, 0), 3) << "view " << view;
    }
    showView(plotter(), kFullView);
    EXPECT_EQ(plotter().currentView, 0);
}

TEST_F(MagnifiedViews, ASampleOneAndAHalfDegreesOffHomeIsOutsideView4) {
    // View 4 reaches 1 degree from home and view 3 reaches 2.5, so the same sample must change
    // nothing in one and show up in the other.
    EchoSample east = sampleAt(1.5, 0, 4);
    setSamples({});
    drawMagnifiedView(pictureOf(plotter()), 4);
    std::vector<std::uint8_t> without = graphics().pixels();
    setSamples({east});
    drawMagnifiedView(pictureOf(plotter()), 4);
    EXPECT_EQ(graphics().pixels(), without);

    drawMagnifiedView(pictureOf(plotter()), 3);
    EXPECT_EQ(pixelAt(1.5, 0), kLevelColours[4]);
}

TEST_F(MagnifiedViews, InView4ANeighbourAndTheRingsLieOffTheScreen) {
    ParameterRecord& p = plotter().common.parameters;
    p.neighbours[0].latitude = p.home.latitude;
    // Longitudes count westward, so adding moves west: 84 + 1.5 = 85.5, which is x = -1.5 in the
    // window.
    p.neighbours[0].longitude = p.home.longitude + 1.5f;  // 1.5 degrees west
    setSamples({});
    drawMagnifiedView(pictureOf(plotter()), 4);
    const std::vector<std::uint8_t>& pixels = graphics().pixels();
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 4), 0);  // neighbour 1 is red
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kRingColour), 0);

    drawMagnifiedView(pictureOf(plotter()), 3);
    EXPECT_EQ(pixelAt(-1.5, 0), 4);
    EXPECT_NE(std::count(graphics().pixels().begin(), graphics().pixels().end(), kRingColour), 0);
}

TEST_F(MagnifiedViews, TwoRingsOf150And300Miles) {
    setSamples({});
    drawMagnifiedView(pictureOf(plotter()), 1);
    PixelPoint home = graphics().toPixel(0, 0);
    for (double radius : kMagnifiedViewRings) {
        int a = static_cast<int>(std::lround(radius * graphics().pixelsPerUnitX()));
        EXPECT_EQ(graphics().pixel(home.x + a, home.y), kRingColour) << "radius " << radius;
    }
    // View 1 reaches 10 degrees, so 7.5 is well on the screen, about 240 pixels from home at some
    // 32 pixels a degree. Background there shows that no third ring was drawn.
    int third = static_cast<int>(std::lround(7.5 * graphics().pixelsPerUnitX()));
    EXPECT_EQ(graphics().pixel(home.x + third, home.y), 0);
}

TEST_F(MagnifiedViews, WithoutSamplesOnlyCitiesAndRingsAreDrawn) {
    ParameterRecord& p = plotter().common.parameters;
    for (std::size_t i = 0; i < 6; ++i) {
        // Neighbours run from 1.2 degrees south to 1.3 north of home, so the first and last fall
        // outside view 4 while the others stay inside it.
        p.neighbours[i].latitude = p.home.latitude + 0.5f * static_cast<float>(i) - 1.2f;
        p.neighbours[i].longitude = p.home.longitude + 0.3f * static_cast<float>(i) - 0.8f;
    }
    setSamples({});
    for (int view = 1; view <= 4; ++view) {
        drawMagnifiedView(pictureOf(plotter()), view);
        // Gathering the distinct colours catches a stray pixel anywhere: level, caption and
        // pointer colours are all 10 or above and would fail.
        std::set<int> colours(graphics().pixels().begin(), graphics().pixels().end());
        for (int colour : colours)
            EXPECT_TRUE(colour == 0 || (colour >= 1 && colour <= 7) || colour == kRingColour)
                << "view " << view << " colour " << colour;
        EXPECT_TRUE(colours.count(3)) << "view " << view;
    }
}

TEST_F(MagnifiedViews, TheSameViewTwiceIsDrawnIdentically) {
    // Two samples of different levels overlap, at 0.5 and 0.6 east, so the drawing order is
    // exercised too. The second draw starts on a screen still holding the first, so leftovers
    // would show.
    setSamples({sampleAt(0.5, 0.5, 2), sampleAt(-0.7, 0.2, 3), sampleAt(2, -3, 1), sampleAt(0.6, 0.5, 4)});
    drawMagnifiedView(pictureOf(plotter()), 2);
    std::vector<std::uint8_t> first = graphics().pixels();
    drawMagnifiedView(pictureOf(plotter()), 2);
    EXPECT_EQ(graphics().pixels(), first);
    EXPECT_EQ(pixelAt(-0.7, 0.2), kLevelColours[3]);
}

TEST_F(MagnifiedViews, CitiesAreDrawnAgainOverTheEchoes) {
    setSamples({sampleAt(0, 0, 4)});
    drawMagnifiedView(pictureOf(plotter()), 3);
    EXPECT_EQ(pixelAt(0, 0), 3);
    // A fifth of a degree east is already outside the home dot but still inside the echo's dot.
    EXPECT_EQ(pixelAt(0.2, 0), kLevelColours[4]);
}

}  // namespace
}  // namespace nimbra
