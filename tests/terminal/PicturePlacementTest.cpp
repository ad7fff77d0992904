#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "displays/terminal/KittyPicture.h"
#include "displays/terminal/PicturePlacement.h"
#include "displays/terminal/SixelPicture.h"

namespace nimbra {
namespace {

struct PlacementCase {
    const char* name;
    int columns, rows, pixelWidth, pixelHeight;
    PixelSize limit;
    std::optional<CellPicture> expected;
};

TEST(PicturePlacement, TheLargestPictureThatFitsTheCellsAndTheLimitCentred) {
    const std::vector<PlacementCase> cases = {
        // 6 x 13 cells: 480 x 312 above the bottom row, the picture 416 x 312 from pixel
        // 32, that is cell 5 and two pixels.
        {"xterm at 80 x 25", 80, 25, 484, 329, kDefaultSixelLimit, CellPicture{0, 5, 2, 0, 416, 312}},
        // 8 x 20 cells: 800 x 1180; the picture 800 x 600 from pixel row 290, cell 14 and ten.
        {"tall", 100, 60, 800, 1200, kDefaultSixelLimit, CellPicture{14, 0, 0, 10, 800, 600}},
        // 1200 x 962 above the bottom row; the picture and its offset into the first cell
        // (at most 5 and 12 pixels) within 1000 x 1000: 995 x 746, from pixel 102 across
        // (cell 17) and 108 down (cell 8 and four).
        {"xterm at 200 x 75", 200, 75, 1200, 975, kDefaultSixelLimit, CellPicture{8, 17, 0, 4, 995, 746}},
        {"the same without a limit", 200, 75, 1200, 975, kKittyImageLimit, CellPicture{2, 0, 0, 5, 1200, 900}},
        // Within 635 x 468: 624 x 468, from pixel 288 across and 247 down.
        {"a limit as the terminal told it", 200, 75, 1200, 975, PixelSize{640, 480}, CellPicture{19, 48, 0, 0, 624, 468}},
        {"a limit too small for more pixels than blocks", 200, 75, 1200, 975, PixelSize{100, 100}, std::nullopt},
        {"pixel size unknown", 80, 25, 0, 0, kDefaultSixelLimit, std::nullopt},
        {"cells of a pixel", 80, 25, 80, 25, kDefaultSixelLimit, std::nullopt},
        // 3 x 5 cells: 240 x 120 hold a picture of 160 x 120, as many pixels across as
        // the block picture, from pixel 40, cell 13 and one.
        {"just enough pixels", 80, 25, 240, 125, kDefaultSixelLimit, CellPicture{0, 13, 1, 0, 160, 120}},
        {"one pixel too few down", 80, 25, 240, 124, kDefaultSixelLimit, std::nullopt},
    };
    for (const PlacementCase& c : cases) {
        std::optional<CellPicture> placement = placePicture(c.columns, c.rows, c.pixelWidth, c.pixelHeight, c.limit);
        ASSERT_EQ(placement.has_value(), c.expected.has_value()) << c.name;
        if (!placement) continue;
        const CellPicture& expected = *c.expected;
        EXPECT_EQ(placement->row, expected.row) << c.name;
        EXPECT_EQ(placement->column, expected.column) << c.name;
        EXPECT_EQ(placement->offsetX, expected.offsetX) << c.name;
        EXPECT_EQ(placement->offsetY, expected.offsetY) << c.name;
        EXPECT_EQ(placement->width, expected.width) << c.name;
        EXPECT_EQ(placement->height, expected.height) << c.name;
        EXPECT_LE(placement->offsetX + placement->width, c.limit.width) << c.name;
        EXPECT_LE(placement->offsetY + placement->height, c.limit.height) << c.name;
    }
}

}  // namespace
}  // namespace nimbra
