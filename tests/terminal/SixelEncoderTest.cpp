#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SixelDecoding.h"
#include "displays/terminal/SixelEncoder.h"

namespace nimbra {
namespace {

const std::string kRegisters =
    "#0;2;0;0;0#1;2;0;0;67#2;2;0;67;0#3;2;0;67;67#4;2;67;0;0#5;2;67;0;67#6;2;67;33;0#7;2;67;67;67"
    "#8;2;33;33;33#9;2;33;33;100#10;2;33;100;33#11;2;33;100;100#12;2;100;33;33#13;2;100;33;100"
    "#14;2;100;100;33#15;2;100;100;100";

TEST(SixelEncoder, EncodesATinyImageByteForByte) {
    // 8 x 7: a full band of six rows, then a band of one row.
    std::vector<std::uint8_t> pixels(8 * 7, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) pixels[static_cast<std::size_t>(y * 8 + x)] = 2;
    }
    pixels[6 * 8] = 9;
    std::string expected = "\x1bPq\"1;1;8;7" + kRegisters +
                           "#0!6?~~$#2!6~"  // colour 0 right of the green block; green with its empty tail cut
                           "-#0?!7@$#9@"    // the last row: one sixel bit each
                           "\x1b\\";
    EXPECT_EQ(encodeSixel(pixels, 8, 7), expected);
}

TEST(SixelEncoder, DecodesBackToTheSamePixels) {
    if (!testing::programOnPath("sixel2png")) GTEST_SKIP() << "sixel2png (Debian's libsixel-bin) is not installed";
    // Every colour, long runs, single pixels, and a last band of two rows.
    std::vector<std::uint8_t> pixels(640 * 350);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            int colour = (x / 40 + y / 25) % 16;
            if ((x * 7 + y * 3) % 29 == 0) colour = (colour + 5) % 16;
            pixels[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>(colour);
        }
    }
    std::optional<std::vector<int>> decoded = testing::decodeSixel(encodeSixel(pixels, 640, 350), 640, 350);
    ASSERT_TRUE(decoded.has_value()) << "sixel2png did not decode a 640 x 350 image";
    int mismatches = 0;
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        if ((*decoded)[index] != pixels[index] && mismatches++ < 5) {
            ADD_FAILURE() << "pixel (" << index % 640 << ", " << index / 640 << ") decoded as " << (*decoded)[index]
                          << ", drawn as " << int(pixels[index]);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace nimbra
