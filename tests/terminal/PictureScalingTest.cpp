#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "displays/terminal/PictureScaling.h"
#include "displays/terminal/SixelPicture.h"

namespace nimbra {
namespace {

struct FitCase {
    int width, height;
    PictureArea expected;
};

TEST(PictureScaling, FitsTheMonitorShapeCentred) {
    const std::vector<FitCase> cases = {
        {480, 312, {32, 0, 416, 312}},   // xterm's 80 x 25 less the bottom row
        {640, 480, {0, 0, 640, 480}},    // exactly 4:3
        {1000, 300, {300, 0, 400, 300}}, // wide: bands left and right
        {400, 1000, {0, 350, 400, 300}}, // tall: bands above and below
        {641, 481, {0, 0, 641, 480}},    // 641 x 480.75 rounds down
    };
    for (const FitCase& testCase : cases) {
        PictureArea area = fitMonitorShape(testCase.width, testCase.height);
        std::string name = std::to_string(testCase.width) + " x " + std::to_string(testCase.height);
        EXPECT_EQ(area.left, testCase.expected.left) << name;
        EXPECT_EQ(area.top, testCase.expected.top) << name;
        EXPECT_EQ(area.width, testCase.expected.width) << name;
        EXPECT_EQ(area.height, testCase.expected.height) << name;
    }
}

TEST(PictureScaling, AOnePixelOutlineSurvivesEverySize) {
    GraphicsScreen screen;
    screen.rectangle(0, 0, 639, 349, 13);
    screen.rectangle(200, 100, 439, 249, 10);  // a second one, inside
    for (auto [width, height] : {std::pair{416, 312}, {200, 150}, {80, 50}, {17, 9}, {1280, 960}}) {
        std::vector<std::uint8_t> scaled = scalePicture(screen, width, height);
        auto at = [&](int x, int y) { return int(scaled[static_cast<std::size_t>(y * width + x)]); };
        int gaps = 0;
        for (int x = 0; x < width; ++x) gaps += (at(x, 0) != 13) + (at(x, height - 1) != 13);
        for (int y = 0; y < height; ++y) gaps += (at(0, y) != 13) + (at(width - 1, y) != 13);
        EXPECT_EQ(gaps, 0) << width << " x " << height;
        // The inner outline's right side stays unbroken in the target column about x 439.
        int column = 439 * width / 640;
        for (int y = (100 * height + 349) / 350; y < 249 * height / 350; ++y) {
            bool kept = at(column - 1, y) == 10 || at(column, y) == 10 || at(column + 1, y) == 10;
            ASSERT_TRUE(kept) << width << " x " << height << ", row " << y;
        }
        EXPECT_EQ(at(width / 2, height / 2), 0) << "black where all the pixels are black";
    }
}

TEST(PictureScaling, TheMostFrequentColourWinsAndTheLowerOnATie) {
    GraphicsScreen screen;
    // Target pixel (0, 0) of 320 x 175 covers the 2 x 2 pixels (0, 0)-(1, 1).
    screen.setPixel(0, 0, 12);
    screen.setPixel(1, 0, 9);
    screen.setPixel(0, 1, 9);
    // (1, 0) covers (2, 0)-(3, 1): one pixel each of 12 and 9.
    screen.setPixel(2, 0, 12);
    screen.setPixel(3, 1, 9);
    std::vector<std::uint8_t> scaled = scalePicture(screen, 320, 175);
    EXPECT_EQ(scaled[0], 9);
    EXPECT_EQ(scaled[1], 9);
    EXPECT_EQ(scaled[2], 0);
}

}  // namespace
}  // namespace nimbra
