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

struct PlacementCase {
    const char* name;
    int columns, rows, pixelWidth, pixelHeight;
    std::optional<SixelPlacement> expected;
};

TEST(SixelPicture, IsPlacedInTheCellsWithPaddingToCentreIt) {
    const std::vector<PlacementCase> cases = {
        // 6 x 13 cells: 480 x 312 above the bottom row, the picture 416 x 312 from pixel
        // 32, that is cell 5 and two pixels.
        {"xterm at 80 x 25", 80, 25, 484, 329, SixelPlacement{0, 5, 418, 312, {2, 0, 416, 312}}},
        // 8 x 20 cells: 800 x 1180; the picture 800 x 600 from pixel row 290, cell 14 and ten.
        {"tall", 100, 60, 800, 1200, SixelPlacement{14, 0, 800, 610, {0, 10, 800, 600}}},
        {"pixel size unknown", 80, 25, 0, 0, std::nullopt},
        {"cells of a pixel", 80, 25, 80, 25, std::nullopt},
        // 1 x 3 cells: 80 x 72 hold a picture of 80 x 60, as many pixels across as half
        // blocks, from pixel row 6, cell 2.
        {"just enough pixels", 80, 25, 80, 75, SixelPlacement{2, 0, 80, 60, {0, 0, 80, 60}}},
    };
    for (const PlacementCase& testCase : cases) {
        std::optional<SixelPlacement> placement =
            placeSixelPicture(testCase.columns, testCase.rows, testCase.pixelWidth, testCase.pixelHeight);
        ASSERT_EQ(placement.has_value(), testCase.expected.has_value()) << testCase.name;
        if (!placement) continue;
        const SixelPlacement& expected = *testCase.expected;
        EXPECT_EQ(placement->row, expected.row) << testCase.name;
        EXPECT_EQ(placement->column, expected.column) << testCase.name;
        EXPECT_EQ(placement->width, expected.width) << testCase.name;
        EXPECT_EQ(placement->height, expected.height) << testCase.name;
        EXPECT_EQ(placement->picture.left, expected.picture.left) << testCase.name;
        EXPECT_EQ(placement->picture.top, expected.picture.top) << testCase.name;
        EXPECT_EQ(placement->picture.width, expected.picture.width) << testCase.name;
        EXPECT_EQ(placement->picture.height, expected.picture.height) << testCase.name;
    }
}

}  // namespace
}  // namespace nimbra
