#include "plotter/FirstDots.h"

#include <gtest/gtest.h>

namespace nimbra {
namespace {

// Every centre pixel of the screen taken by one level and then by each again: every
// centre is kept once, in file order, and the repeats after the last new one fit.
TEST(FirstDots, ALevelAtEveryCentreKeepsEachCentreOnce) {
    GraphicsScreen graphics;  // no window: the places are pixel coordinates
    CityEntry home{"HOM", 0, 0};
    CircleOutline outline = graphics.circleOutline(0);
    ASSERT_EQ(outline.radiusX, 0);
    EchoList echoes;
    echoes.samples.push_back({0, 0, 1});  // the file's first item, never drawn
    for (int round = 0; round < 2; ++round)
        for (int y = 0; y < kGraphicsHeight; ++y)
            for (int x = 0; x < kGraphicsWidth; ++x)
                echoes.samples.push_back({-static_cast<float>(y), -static_cast<float>(x), 1});
    echoes.count = echoes.samples.size();
    FirstDots dots(graphics, home, outline);
    dots.addList(echoes);
    ASSERT_EQ(dots.countOfLevel(1), static_cast<std::size_t>(kGraphicsWidth * kGraphicsHeight));
    EXPECT_EQ(dots.countOfLevel(2), 0u);
    for (std::size_t i : {std::size_t{0}, std::size_t{641}, dots.countOfLevel(1) - 1}) {
        PixelPoint centre = dots.centre(1, i);
        EXPECT_EQ(centre.x, static_cast<int>(i % kGraphicsWidth)) << i;
        EXPECT_EQ(centre.y, static_cast<int>(i / kGraphicsWidth)) << i;
    }
}

}  // namespace
}  // namespace nimbra
