// Exported pictures shaped like the screen: --aspect=4:3 and --scale=N.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GifDecoding.h"
#include "host/PngReader.h"
#include "machine/GraphicsScreen.h"
#include "plotter/PictureShape.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;

// A screen whose every row differs from every other: colour 15 at column y of row y,
// stripes of the other colours elsewhere.
std::vector<std::uint8_t> rowNumberedScreen() {
    // The stripes alone repeat every 15 rows, so rows 0 and 15 would look alike; the single pixel
    // of colour 15 at column y tells them apart. Every row has room for it, as there are fewer
    // rows than columns.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight);
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x)
            pixels[static_cast<std::size_t>(y * kGraphicsWidth + x)] =
                static_cast<std::uint8_t>(x == y ? 15 : (x + y) % 15);
    return pixels;
}

std::vector<std::uint8_t> rowOf(const std::vector<std::uint8_t>& pixels, int width, int y) {
    auto start = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    // Iterators cannot turn into pixel values, so the braces select the vector's range constructor
    // and copy the row.
    return {start, start + width};
}

TEST(PictureShape, TheScreensOwnShapeIsThePixelsAsTheyAre) {
    std::vector<std::uint8_t> screen = rowNumberedScreen();
    ShapedPicture picture = shapePicture(screen, {});
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 350);
    EXPECT_EQ(picture.pixels, screen);
}

TEST(PictureShape, FourByThreeRepeatsRowsInOrderAndKeepsEveryOne) {
    std::vector<std::uint8_t> screen = rowNumberedScreen();
    ShapedPicture picture = shapePicture(screen, {.fourByThree = true});
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    // Output row y is screen row floor(y * 350 / 480).
    const struct {
        // Row 3 gives 3 * 350 / 480 = 2.19, so screen row 2; row 4 gives 2.92, which is still 2.
        // Row 479 gives 349.27, the last screen row.
        int row, screenRow;
    } places[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {240, 175}, {478, 348}, {479, 349}};
    for (const auto& place : places)
        EXPECT_EQ(rowOf(picture.pixels, 640, place.row), rowOf(screen, 640, place.screenRow)) << place.row;
    // Walks both pictures together. The screen row moves on by at most one for each output row, so
    // a skipped or reordered row fails to match. Reaching 349 at the end then proves that no
    // screen row was lost, with 130 of the 480 output rows being repeats.
    int screenRow = 0;
    for (int y = 0; y < 480; ++y) {
        std::vector<std::uint8_t> row = rowOf(picture.pixels, 640, y);
        if (row != rowOf(screen, 640, screenRow)) ++screenRow;
        // Must come before the comparison below, which would otherwise read past the end of the
        // screen.
        ASSERT_LT(screenRow, 350) << "row " << y;
        ASSERT_EQ(row, rowOf(screen, 640, screenRow)) << "row " << y << " is the next screen row or the same";
    }
    EXPECT_EQ(screenRow, 349) << "every screen row is kept";
}

TEST(PictureShape, AScaleRepeatsEveryPixelBothWays) {
    std::vector<std::uint8_t> screen = rowNumberedScreen();
    for (bool fourByThree : {false, true})
        for (int scale = 1; scale <= kLargestScale; ++scale) {
            SCOPED_TRACE("4:3 " + std::to_string(fourByThree) + " scale " + std::to_string(scale));
            // The unscaled picture of the same shape is the reference, so this test judges scaling
            // alone and leaves the row stretching to the test above.
            ShapedPicture unscaled = shapePicture(screen, {.fourByThree = fourByThree});
            ShapedPicture picture = shapePicture(screen, {.fourByThree = fourByThree, .scale = scale});
            ASSERT_EQ(picture.width, unscaled.width * scale);
            ASSERT_EQ(picture.height, unscaled.height * scale);
            // Differences are counted so that a wrong picture gives one failure and not one for
            // each pixel. At scale 3, output pixel (7, 5) must equal unscaled pixel (2, 1).
            int differing = 0;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    differing += picture.pixels[static_cast<std::size_t>(y) * picture.width + x] !=
                                 unscaled.pixels[static_cast<std::size_t>(y / scale) * unscaled.width + x / scale];
            EXPECT_EQ(differing, 0);
        }
}

TEST(PictureShape, TheOptionValues) {
    for (std::string_view good : {"4:3"}) EXPECT_TRUE(isAspect(good)) << good;
    // The value must match exactly: a trailing blank or a missing colon is enough to refuse it.
    for (std::string_view bad : {"", "4:4", "16:9", "4:3 ", "43"}) EXPECT_FALSE(isAspect(bad)) << bad;
    for (std::string_view good : {"1", "2", "3", "4"}) EXPECT_TRUE(isScale(good)) << good;
    // Refused are values just outside 1 to 4, and ones that merely begin with an accepted digit,
    // such as 10 and 2x.
    for (std::string_view bad : {"", "0", "5", "10", "2x", "-1"}) EXPECT_FALSE(isScale(bad)) << bad;
}

// The real program's exports, read back.
class ShapedExports : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running at all when the program has not been built.
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        directory.write("ZEPHO.PRM", testing::ParameterFields().file());
        directory.write("storm.dat", "030588\r\n3803304\r\n3900851\r\n3700802\r\n");
        // Different records from those of storm.dat, so the directory test has two separate inputs
        // to keep apart.
        directory.write("gale.dat", "030588\r\n3803303\r\n3700801\r\n");
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    // Runs zepho in the test's directory and reads back the picture named by output, which must be
    // the name given to --render. Failures are recorded with EXPECT because gtest's ASSERT macros
    // need a function returning void; the caller then receives a default image.
    PngImage rendered(const std::vector<std::string>& arguments, const std::string& output) {
        ProgramRunResult result = testing::runPlain(zepho(), directory.path(), arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        std::optional<PngImage> image = readPng((directory.path() / output).string());
        EXPECT_TRUE(image.has_value()) << output;
        return image.value_or(PngImage{});
    }

    // gtest builds a new fixture object for each test, so pictures and frames made by one test do
    // not reach the next.
    testing::TempDirectory directory;
};

// Row y of `shaped` is row floor(y * 350 / 480) of `screen`, pixel by pixel.
int rowsDifferingFromScreen(const PngImage& shaped, const PngImage& screen, int scale) {
    // The count is of pixels, not rows. The scale is divided out before the 4:3 step: at scale 2,
    // output row 959 becomes 479 and then screen row 349.
    int differing = 0;
    for (int y = 0; y < shaped.height; ++y)
        for (int x = 0; x < shaped.width; ++x)
            differing += !(shaped.at(x, y) == screen.at(x / scale, (y / scale) * 350 / 480));
    return differing;
}

TEST_F(ShapedExports, RenderAtFourByThreeAndScaledKeepsEveryRowOfTheScreen) {
    PngImage screen = rendered({"--render=plain.png", "storm.dat"}, "plain.png");
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 350);
    const struct {
        std::vector<std::string> options;
        int scale;
    } cases[] = {{{"--aspect=4:3"}, 1}, {{"--aspect=4:3", "--scale=2"}, 2}, {{"--scale=3", "--aspect=4:3"}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> arguments = {"--render=shaped.png", "storm.dat"};
        // Shape options go in front of --render here, and in both orders among the cases, while
        // the scale-only run below puts its option after --render. The position on the command
        // line must not matter.
        arguments.insert(arguments.begin(), c.options.begin(), c.options.end());
        PngImage shaped = rendered(arguments, "shaped.png");
        ASSERT_EQ(shaped.width, 640 * c.scale);
        ASSERT_EQ(shaped.height, 480 * c.scale);
        EXPECT_EQ(rowsDifferingFromScreen(shaped, screen, c.scale), 0);
    }
    PngImage scaledOnly = rendered({"--render=scaled.png", "--scale=2", "storm.dat"}, "scaled.png");
    ASSERT_EQ(scaledOnly.width, 1280);
    ASSERT_EQ(scaledOnly.height, 700);
    // Compared directly, since the helper above would also apply the 350 / 480 step, which a
    // picture without --aspect does not have.
    int differing = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1280; ++x) differing += !(scaledOnly.at(x, y) == screen.at(x / 2, y / 2));
    EXPECT_EQ(differing, 0);
}

TEST_F(ShapedExports, TheDirectoryFormShapesEveryPicture) {
    PngImage storm = rendered({"--render=plain.png", "storm.dat"}, "plain.png");
    PngImage gale = rendered({"--render=plain2.png", "gale.dat"}, "plain2.png");
    // The trailing slash makes the value a directory, which the test does not create beforehand.
    // Each picture is named after its data file, so storm.dat becomes out/storm.png.
    ProgramRunResult result =
        testing::runPlain(zepho(), directory.path(), {"--render=out/", "--aspect=4:3", "storm.dat", "gale.dat"});
    ASSERT_EQ(result.status, 0) << result.errors;
    // Pointers to the plain pictures save copying them into the list.
    for (const auto& [name, screen] : {std::pair{"storm.png", &storm}, std::pair{"gale.png", &gale}}) {
        std::optional<PngImage> shaped = readPng((directory.path() / "out" / name).string());
        ASSERT_TRUE(shaped.has_value()) << name;
        ASSERT_EQ(shaped->height, 480) << name;
        EXPECT_EQ(rowsDifferingFromScreen(*shaped, *screen, 1), 0) << name;
    }
}

TEST_F(ShapedExports, TheGifOfSavedFramesAtFourByThree) {
    // Frame 1 saved from a scripted run: Enter past nothing (the plot shows at once), a key
    // for the options, item 6 Capture Last Frame, frame One, then Esc to the main menu.
    ProgramRunResult saved = testing::runScripted(
        zepho(), directory.path(), "key x\nkey Up\nkey Up\nkey Enter\nkey Enter\nkey Esc\n", {"storm.dat"});
    // The frame file shows that the scripted keys really reached the save; without it the GIF runs
    // below would have nothing to work from.
    ASSERT_TRUE(fs::exists(directory.path() / "1RADAR0.IMG")) << saved.errors;
    ProgramRunResult plain = testing::runPlain(zepho(), directory.path(), {"--gif=plain.gif", "--first=1", "--last=1"});
    ProgramRunResult shaped = testing::runPlain(
        zepho(), directory.path(), {"--gif=shaped.gif", "--first=1", "--last=1", "--aspect=4:3", "--scale=2"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(shaped.status, 0) << shaped.errors;
    std::optional<testing::DecodedGif> screen = testing::decodeGif(directory.path() / "plain.gif");
    std::optional<testing::DecodedGif> big = testing::decodeGif(directory.path() / "shaped.gif");
    // Both values must be present before they are dereferenced below.
    ASSERT_TRUE(screen && big);
    ASSERT_EQ(big->width, 1280);
    ASSERT_EQ(big->height, 960);
    ASSERT_EQ(big->pictures.size(), 1u);
    // The pixels are RGB values already looked up in their palettes, so the two files may order
    // their colours differently and still match. Indexing by widths of 640 and 1280 relies on each
    // picture covering its whole canvas.
    const auto& from = screen->pictures[0].pixels;
    const auto& to = big->pictures[0].pixels;
    int differing = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 1280; ++x)
            differing += !(to[static_cast<std::size_t>(y) * 1280 + x] ==
                           from[static_cast<std::size_t>((y / 2) * 350 / 480) * 640 + x / 2]);
    EXPECT_EQ(differing, 0);
}

TEST_F(ShapedExports, TheShapeOptionsGoOnlyWithExports) {
    // The first two cases give a valid shape without an export, the last two an export with a
    // value that is not accepted. The option at fault stands first in each, as the checks below
    // rely on.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--aspect=4:3", "storm.dat"},
                                                      {"--scale=2", "--watch=."},
                                                      {"--aspect=16:9", "--render=a.png", "storm.dat"},
                                                      {"--scale=5", "--render=a.png", "storm.dat"}}) {
        ProgramRunResult result = testing::runPlain(zepho(), directory.path(), arguments);
        EXPECT_EQ(result.status, 2) << arguments[0];
        // Cutting at the equals sign leaves the bare option, such as --aspect, which the message
        // has to mention.
        EXPECT_NE(result.errors.find(arguments[0].substr(0, arguments[0].find('='))), std::string::npos)
            << result.errors;
    }
}

}  // namespace
}  // namespace nimbra
