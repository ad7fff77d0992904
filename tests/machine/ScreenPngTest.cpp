/*
 * Checks the fixed palette and the writing of a graphics screen as a PNG file. A screen is drawn,
 * written by writePng into a temporary directory and read back by readPng, so the round trip tests
 * writer and reader together. writePng answers with an error code that is empty on success;
 * readPng gives no value when it cannot make a picture of the file.
 */
#include "machine/ScreenPng.h"
#include "machine/StandardColours.h"

#include <gtest/gtest.h>

#include "host/PngReader.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

// The parts are red, green and blue. Colours 8 to 15 are 0 to 7 with 0x55 added to each part,
// except that colour 6 has its green halved to 0x55, which makes it brown, while 14 is the full
// yellow.
TEST(PngWriterTest, StandardPaletteValues) {
    const Rgb expected[16] = {{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
                              {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
                              {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                              {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(kStandardPalette[colour], expected[colour]) << "colour " << colour;
    }
}

TEST(PngWriterTest, WrittenScreenReadsBackInThePaletteColours) {
    testing::TempDirectory directory;
    GraphicsScreen screen;
    for (int colour = 1; colour < 16; ++colour) {
        // The points run from (40, 20) to (600, 300), inside the screen and far enough apart that
        // the pixel to the right of each keeps the background.
        screen.setPixel(colour * 40, colour * 20, colour);
    }
    // The last column of the last row, where a size wrong by one would show.
    screen.setPixel(639, 349, 15);
    std::string path = (directory.path() / "screen.png").string();
    ASSERT_EQ(writePng(screen, path), std::error_code());

    auto image = readPng(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 350);
    for (int colour = 1; colour < 16; ++colour) {
        EXPECT_EQ(image->at(colour * 40, colour * 20), kStandardPalette[colour]) << "colour " << colour;
        // A neighbour in colour 0 shows that a pixel neither spreads nor shifts sideways.
        EXPECT_EQ(image->at(colour * 40 + 1, colour * 20), kStandardPalette[0]) << "beside colour " << colour;
    }
    EXPECT_EQ(image->at(639, 349), kStandardPalette[15]);
    EXPECT_EQ(image->at(0, 0), kStandardPalette[0]);
}

// A failed write gives the system's reason and leaves no file: a missing directory, a
// directory in the picture's place, a file too large for the limit (a full disk's
// stand-in, which binds root too).
TEST(PngWriterTest, FailuresAreReported) {
    testing::TempDirectory directory;
    GraphicsScreen screen;
    EXPECT_EQ(writePng(screen, (directory.path() / "missing" / "screen.png").string()),
              std::errc::no_such_file_or_directory);
    std::filesystem::create_directory(directory.path() / "folder.png");
    EXPECT_EQ(writePng(screen, (directory.path() / "folder.png").string()), std::errc::is_a_directory);
    {
        // The block ends the limit's life before the test writes its next file.
        testing::FileSizeLimit limit(100);
        EXPECT_EQ(writePng(screen, (directory.path() / "big.png").string()), std::errc::file_too_large);
    }
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "big.png"));
    EXPECT_FALSE(readPng((directory.path() / "none.png").string()).has_value());
    // A file that exists but holds something else is refused just as an absent one is.
    auto notPng = directory.write("text.png", "this is no picture");
    EXPECT_FALSE(readPng(notPng.string()).has_value());
}

TEST(PngWriterTest, TruncatedFileIsRejected) {
    testing::TempDirectory directory;
    GraphicsScreen screen;
    screen.line(0, 0, 639, 349, 9);
    std::string path = (directory.path() / "whole.png").string();
    ASSERT_EQ(writePng(screen, path), std::error_code());
    std::string bytes = testing::readFile(path);
    // The first half keeps the beginning of a proper PNG, so the reader has to notice the missing
    // rest and cannot go by the signature.
    auto cut = directory.write("cut.png", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(readPng(cut.string()).has_value());
}

}  // namespace
}  // namespace nimbra
