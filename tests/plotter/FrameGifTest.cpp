// zepho --gif: the saved frames as an animation, read back with the GIF library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/FrameImage.h"
#include "machine/GraphicsScreen.h"
#include "machine/StandardColours.h"
#include "GifDecoding.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ParameterFields;
using testing::ProgramRunResult;
using testing::DecodedGif;
using testing::decodeGif;

using Planes = std::array<std::string, 4>;

// Four planes of made-up bytes, different for every frame and plane.
Planes madeUpPlanes(char frame) {
    Planes planes;
    for (int plane = 0; plane < 4; ++plane) {
        // The seed differs for each frame and plane, since plane stays below 4: '1' is 49, giving
        // 196 to 199, and '3' is 51, giving 204 to 207. The standard fixes the sequence of
        // minstd_rand, so every run makes the same bytes.
        std::minstd_rand bytes(static_cast<unsigned>(frame * 4 + plane));
        for (int i = 0; i < kPlaneBytes; ++i) planes[plane].push_back(static_cast<char>(bytes() & 0xFF));
    }
    return planes;
}

// The colour number of pixel (x, y) as the four planes hold it: bit p from plane p.
int colourInPlanes(const Planes& planes, int x, int y) {
    int colour = 0;
    // Eight pixels share a byte, the leftmost in the highest bit. With 80 bytes to a row, pixel
    // (10, 2) is in byte 2 * 80 + 1 = 161 at bit 7 - 2 = 5; if that bit is set in planes 0 and 2
    // only, the colour is 1 + 4 = 5.
    std::size_t byte = static_cast<std::size_t>(y * kPlaneBytesPerRow + x / 8);
    for (int plane = 0; plane < 4; ++plane)
        if ((static_cast<unsigned char>(planes[plane][byte]) >> (7 - x % 8)) & 1) colour |= 1 << plane;
    return colour;
}

// A frame as the old program wrote it: four files, each the 7-byte header and a plane.
void writeFrame(const testing::TempDirectory& directory, char frame, const Planes& planes) {
    // Listed byte by byte because the header has zero bytes, and a string built from a plain
    // literal would end at the first.
    const std::string header = {'\xFD', '\x00', '\xA0', '\x00', '\x00', '\x60', '\x6D'};
    for (int plane = 0; plane < 4; ++plane)
        directory.write(planeFileName(frameImageFor(frame).baseName, plane), header + planes[plane]);
}

// Runs the built zepho program in a temporary directory that holds frames 1, 3 and 7. The gaps let
// the tests give ranges that end or lie wholly where no frame is. Each test writes the parameter
// file itself, because one needs it missing.
class FrameGif : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without the program the tests
        // are skipped and do not fail.
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        for (char frame : {'1', '3', '7'}) {
            planes[frame] = madeUpPlanes(frame);
            writeFrame(directory, frame, planes[frame]);
        }
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    ProgramRunResult gif(const std::vector<std::string>& arguments) {
        return testing::runPlain(zepho(), directory.path(), arguments);
    }
    void writeParameters(const std::string& delay) {
        ParameterFields fields;
        fields.delay = delay;
        directory.write("ZEPHO.PRM", fields.file());
    }
    fs::path output() const { return directory.path() / "loop.gif"; }
    // The names in the working directory besides the frames and the parameter file.
    std::vector<std::string> otherFiles() const {
        // A directory iterator promises no order, so the tests compare this list only with an
        // empty one or with a single name.
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
            std::string name = entry.path().filename().string();
            if (name.find("RADAR") == std::string::npos && name != "ZEPHO.PRM") names.push_back(name);
        }
        return names;
    }

    testing::TempDirectory directory;
    std::map<char, Planes> planes;
};

TEST_F(FrameGif, EveryFrameInTheRangeWithItsPixelsAndTheReplayDelay) {
    // A first number above the last gives the frames in falling order. The last frame's delay is
    // rounded after tripling: 15 ticks are 82.4 hundredths, so 82 and not 3 * 27 = 81. The 999
    // case needs the timer's closer rate of about 18.2065 ticks a second, which gives 5487 where
    // 18.2 would give 5489. A single frame is also the last one and gets the long delay.
    const struct {
        std::vector<std::string> range;
        std::string delay;       // ticks, as ZEPHO.PRM holds them
        std::vector<char> frames;
        int delayHundredths;     // the ticks of 1/18.2 s in hundredths
        int lastHundredths;      // three times as long
    } cases[] = {
        {{}, "018", {'1', '3', '7'}, 99, 297},
        {{"--first=7", "--last=2"}, "005", {'7', '3'}, 27, 82},
        {{"--first=3"}, "000", {'3', '7'}, 0, 0},
        {{"--last=3"}, "999", {'1', '3'}, 5487, 16461},
        {{"--first=7", "--last=7"}, "018", {'7'}, 297, 297},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.range) + " delay " + c.delay);
        writeParameters(c.delay);
        std::vector<std::string> arguments = {"--gif=loop.gif"};
        arguments.insert(arguments.end(), c.range.begin(), c.range.end());
        ProgramRunResult result = gif(arguments);
        ASSERT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        std::optional<DecodedGif> decoded = decodeGif(output());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, kGraphicsWidth);
        EXPECT_EQ(decoded->height, kGraphicsHeight);
        EXPECT_TRUE(decoded->loopsForEver);
        ASSERT_EQ(decoded->palette.size(), 16u);
        for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(decoded->palette[colour], kStandardPalette[colour]);
        ASSERT_EQ(decoded->pictures.size(), c.frames.size());
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const DecodedGif::Picture& picture = decoded->pictures[i];
            SCOPED_TRACE(std::string("frame ") + c.frames[i]);
            // The pixel index below counts on a picture that covers the whole screen, so a smaller
            // or shifted one ends the test here.
            ASSERT_EQ(picture.left, 0);
            ASSERT_EQ(picture.top, 0);
            ASSERT_EQ(picture.width, kGraphicsWidth);
            ASSERT_EQ(picture.height, kGraphicsHeight);
            const Planes& source = planes[c.frames[i]];
            // Counting first gives one failure for a picture instead of one for each wrong pixel.
            int differing = 0;
            for (int y = 0; y < kGraphicsHeight; ++y)
                for (int x = 0; x < kGraphicsWidth; ++x)
                    differing += picture.pixels[static_cast<std::size_t>(y * kGraphicsWidth + x)] !=
                                 kStandardPalette[colourInPlanes(source, x, y)];
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(picture.delayHundredths, i + 1 == c.frames.size() ? c.lastHundredths : c.delayHundredths);
        }
        EXPECT_EQ(otherFiles(), std::vector<std::string>{"loop.gif"}) << "no temporary file is left";
    }
}

TEST_F(FrameGif, WithoutASavedFrameInTheRangeNothingIsWritten) {
    writeParameters("018");
    // No frame lies between 4 and 6, and 0 is accepted as a number though no frame has it. Both
    // give status 1, unlike the status 2 of a malformed command line.
    const std::vector<std::vector<std::string>> cases = {{"--first=4", "--last=6"}, {"--first=0", "--last=0"}};
    for (const std::vector<std::string>& range : cases) {
        SCOPED_TRACE(range[0]);
        std::vector<std::string> arguments = {"--gif=loop.gif"};
        arguments.insert(arguments.end(), range.begin(), range.end());
        ProgramRunResult result = gif(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors.rfind("zepho: ", 0), 0u) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_TRUE(otherFiles().empty());
    }
    directory.write("old.gif", "kept");
    // Only plane 0 of each frame is removed. Planes 1 to 3 stay on disk and must not make the
    // frame count as saved.
    for (char frame : {'1', '3', '7'}) fs::remove(directory.path() / planeFileName(frameImageFor(frame).baseName, 0));
    ProgramRunResult result = gif({"--gif=old.gif"});
    EXPECT_EQ(result.status, 1) << "frames without their plane-0 files are not there";
    EXPECT_EQ(directory.read("old.gif"), "kept");
}

TEST_F(FrameGif, AnOldFileIsReplacedWhole) {
    writeParameters("018");
    // The old content is no GIF, so decoding the result to exactly one picture shows that the new
    // data starts at the first byte and was not appended.
    directory.write("loop.gif", std::string(100000, 'x'));
    ProgramRunResult result = gif({"--gif=loop.gif", "--first=3", "--last=3"});
    ASSERT_EQ(result.status, 0) << result.errors;
    std::optional<DecodedGif> decoded = decodeGif(output());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pictures.size(), 1u);
    EXPECT_EQ(otherFiles(), std::vector<std::string>{"loop.gif"});
}

TEST_F(FrameGif, MissingParametersOrAnUnwritablePlaceAreFailures) {
    ProgramRunResult missing = gif({"--gif=loop.gif"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("zepho: ZEPHO.PRM not found"), std::string::npos) << missing.errors;
    writeParameters("018");
    ProgramRunResult nowhere = gif({"--gif=no/such/directory/loop.gif"});
    EXPECT_EQ(nowhere.status, 1);
    // The path appears as it was given, followed by the system's message for a missing directory.
    EXPECT_EQ(nowhere.errors, "zepho: cannot write no/such/directory/loop.gif: No such file or directory\n");
    EXPECT_TRUE(otherFiles().empty());
}

TEST_F(FrameGif, AMalformedCommandLineIsRefused) {
    // With frames and parameters in place, only the command line can be the cause of the refusal.
    writeParameters("018");
    // A frame number is a single digit, so an empty value, a letter, 10 and -1 are refused. In the
    // last two cases the extra argument is what does not go with --gif.
    const std::vector<std::vector<std::string>> cases = {
        {"--gif="}, {"--gif=loop.gif", "--first=x"}, {"--gif=loop.gif", "--first=10"},
        {"--gif=loop.gif", "--last="}, {"--gif=loop.gif", "--last=-1"}, {"--gif=loop.gif", "STORM.DAT"},
        {"--gif=loop.gif", "--view=2"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        ProgramRunResult result = gif(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.errors.rfind("zepho: ", 0), 0u) << result.errors;
        EXPECT_TRUE(otherFiles().empty());
    }
}

}  // namespace
}  // namespace nimbra
