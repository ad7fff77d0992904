/*
 * Tests replayFrames with frames of one solid colour each, so the colour on the screen tells which
 * frame is showing. The fixture saves them and then records the colour at every tick, which turns
 * a replay into a list of colours and durations. A run asks for the first and the last frame in
 * two menus, holds each saved frame in that range for the replay delay and ends with a beep.
 * Leaving either menu sets returnToMainMenu and shows nothing.
 */
#include "plotter/FrameReplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FileFeatureFixture.h"
#include "common/FrameImage.h"
#include "host/PngReader.h"
#include "machine/StandardColours.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::cellsOf;
using testing::PlotterFixture;

// Frames 1, 3 and 7, each one colour (its own number), and a record of the colour on
// the screen at every tick that passes: the order and the length of what was shown.
struct ReplayFixture : PlotterFixture {
    std::vector<std::pair<int, int>> shown;  // colour, ticks

    // Paints and saves each frame in turn; '7' - '0' makes frame 7 colour 7. The tick handler
    // captures this, so the fixture must stay where it is while the machine runs.
    explicit ReplayFixture(const std::string& script, std::vector<char> frames = {'1', '3', '7'})
        : PlotterFixture(script) {
        Machine& m = machine();
        for (char frame : frames) {
            for (int y = 0; y < kGraphicsHeight; ++y)
                for (int x = 0; x < kGraphicsWidth; ++x) m.graphics.setPixel(x, y, frame - '0');
            transferFrameImage(m, frameImageFor(frame).baseName, kFrameGraphicsMode, FrameDirection::save);
        }
        // Clears the last painted frame, whose colour would otherwise be on the screen before the
        // replay shows anything.
        m.graphics.clear();
        m.setTickHandler([this] {
            // One pixel is enough, since a frame has the same colour everywhere. Ticks with an
            // unchanged colour lengthen the last entry: five ticks on frame 3 become {3, 5}.
            int colour = machine().graphics.pixel(320, 175);
            if (shown.empty() || shown.back().first != colour)
                shown.emplace_back(colour, 1);
            else
                ++shown.back().second;
        });
    }
};

TEST(FrameReplay, ShowsEverySavedFrameFromFirstToLastForTheDelay) {
    struct Case {
        const char* keys;  // on the first and the last frame menu
        int delay;
        std::vector<std::pair<int, int>> shown;
        int lastColour;
    };
    // The menus list frames 1, 3 and 7, then Help and Main Menu, and both start on the first item,
    // so three steps up wrap to frame 7. Choosing 7 and then 1 runs backwards. With a delay of 0
    // no tick passes and nothing is recorded, yet frame 7 is left on the screen.
    const Case cases[] = {
        {"key Enter\nkey Up\nkey Up\nkey Up\nkey Enter", 5, {{1, 5}, {3, 5}, {7, 5}}, 7},
        {"key Down\nkey Down\nkey Enter\nkey Enter", 4, {{7, 4}, {3, 4}, {1, 4}}, 1},
        {"key Down\nkey Enter\nkey Down\nkey Enter", 18, {{3, 18}}, 3},
        {"key Enter\nkey Down\nkey Down\nkey Enter", 0, {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ReplayFixture f(c.keys);
        f.plotter.common.parameters.replayDelayTicks = static_cast<std::int16_t>(c.delay);
        ASSERT_EQ(f.run(replayFrames), 0);
        EXPECT_EQ(f.shown, c.shown);
        // Three frames of 5 ticks must take exactly 15; a pause at the empty numbers 2, 4, 5 or 6
        // would add to that.
        EXPECT_EQ(f.machine().ticks(), static_cast<std::uint64_t>(c.delay * c.shown.size()))
            << "numbers without a frame cost no time";
        EXPECT_EQ(f.machine().screenMode(), ScreenMode::graphics);
        EXPECT_EQ(f.machine().graphics.pixel(0, 0), c.lastColour);
        EXPECT_FALSE(f.plotter.returnToMainMenu);
        EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
    }
}

// A save of frame 7 decided but not moved in yet (its planes still staged, the journal
// there) is settled before the replay looks at which frames there are: frame 7 shows.
TEST(FrameReplay, AFrameWhoseSaveWasDecidedButNotFinishedIsShown) {
    ReplayFixture f("key Enter\nkey Up\nkey Up\nkey Up\nkey Enter");
    const fs::path& directory = f.directory().path();
    std::string journal = "frame commit\n";
    // Plane 0 becomes .7RADAR0.IMG.new, and its journal line reads .7RADAR0.IMG.new/7RADAR0.IMG,
    // the staged name before the final one.
    for (int plane = 0; plane < 4; ++plane) {
        std::string name = planeFileName("7RADAR", plane);
        fs::rename(directory / name, directory / ("." + name + ".new"));
        journal += "." + name + ".new/" + name + "\n";
    }
    f.directory().write(".7RADAR.commit", journal + "end\n");
    f.plotter.common.parameters.replayDelayTicks = 5;
    ASSERT_EQ(f.run(replayFrames), 0);
    // Were the save not settled first, the menu would list only 1, 3, Help and Main Menu, and
    // three steps up would choose 3 as the last frame.
    EXPECT_EQ(f.shown, (std::vector<std::pair<int, int>>{{1, 5}, {3, 5}, {7, 5}}));
    EXPECT_TRUE(fs::exists(directory / "7RADAR0.IMG"));
    EXPECT_FALSE(fs::exists(directory / ".7RADAR.commit"));
}

TEST(FrameReplay, TheMenusListTheFramesUnderTheirHeaders) {
    ReplayFixture f("snap first\nkey Enter\nsnap last\nkey Esc");
    ASSERT_EQ(f.run(replayFrames), 0);
    // Five items: the header stands on row 9, the items on rows 11 to 15.
    EXPECT_NE(f.row("first", 9).find("     Select First Frame      "), std::string::npos);
    EXPECT_NE(f.row("last", 9).find("     Select Last Frame       "), std::string::npos);
    EXPECT_NE(f.row("first", 11).find("1RADAR?.IMG  "), std::string::npos);
    EXPECT_NE(f.row("first", 12).find("3RADAR?.IMG  "), std::string::npos);
    EXPECT_NE(f.row("first", 13).find("7RADAR?.IMG  "), std::string::npos);
    EXPECT_NE(f.row("first", 14).find("     Frame Replay Help      "), std::string::npos);
    EXPECT_NE(f.row("first", 15).find("         Main Menu          "), std::string::npos);
    EXPECT_TRUE(f.plotter.returnToMainMenu);
    EXPECT_TRUE(f.shown.empty());
    EXPECT_EQ(f.machine().screenMode(), ScreenMode::text);
}

TEST(FrameReplay, LeavingEitherMenuShowsNothing) {
    // Escape and the Main Menu item are tried on both menus, and a right click on the second.
    for (const char* keys : {"key Esc", "key Up\nkey Enter", "key Enter\nkey Esc", "key Enter\nkey Up\nkey Enter",
                             "key Enter\nclick right"}) {
        SCOPED_TRACE(keys);
        ReplayFixture f(keys);
        ASSERT_EQ(f.run(replayFrames), 0);
        EXPECT_TRUE(f.plotter.returnToMainMenu);
        EXPECT_EQ(f.machine().screenMode(), ScreenMode::text);
        EXPECT_TRUE(f.shown.empty());
        EXPECT_TRUE(f.headless.events().empty());
    }
}

TEST(FrameReplay, HelpOnTheSecondMenuStartsTheChoiceAgain) {
    // Two steps up on the second menu reach Help. Afterwards the first menu comes back, so the
    // earlier choice of frame 1 is dropped and two more Enters are needed to choose 1 to 1.
    ReplayFixture f("key Enter\nkey Up\nkey Up\nkey Enter\nsnap help\nkey x\nsnap first\nkey Enter\nkey Enter");
    ASSERT_EQ(f.run(replayFrames), 0);
    EXPECT_EQ(cellsOf(f.row("help", 5), 1, 62), "Selecting this option will save the replay any saved sequence.");
    EXPECT_EQ(cellsOf(f.row("help", 12), 1, 21), "PRESS A KEY TO RETURN");
    EXPECT_NE(f.row("first", 9).find("Select First Frame"), std::string::npos);
    EXPECT_EQ(f.shown, (std::vector<std::pair<int, int>>{{1, 5}}));
}

TEST(FrameReplay, WithSnapWaitsEachShownFrameIsSnapshotAndItsDelayLogged) {
    ReplayFixture f("snapwaits on\nkey Enter\nkey Up\nkey Up\nkey Up\nkey Enter");
    ASSERT_EQ(f.run(replayFrames), 0);
    EXPECT_EQ(f.headless.events(), (std::vector<std::string>{"wait 5", "wait 5", "wait 5", "beep"}));
    // The files are numbered by wait, not by frame, so wait-2.png holds frame 3. Opposite corners
    // are checked to show that the frame fills the picture.
    const std::pair<const char*, int> snapshots[] = {{"wait-1.png", 1}, {"wait-2.png", 3}, {"wait-3.png", 7}};
    for (const auto& [name, colour] : snapshots) {
        std::optional<PngImage> picture = readPng((f.directory().path() / name).string());
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(picture->at(0, 0), kStandardPalette[colour]) << name;
        EXPECT_EQ(picture->at(639, 349), kStandardPalette[colour]) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(f.directory().path() / "wait-4.png"));
}

TEST(FrameReplay, WithoutFramesANoticeSaysSo) {
    ReplayFixture f("snap notice\nkey x", {});
    // A frame counts as saved by its plane-0 file, so a lone plane 1 must still lead to the
    // notice.
    f.directory().write("1RADAR1.IMG", "a plane without its plane-0 file");
    ASSERT_EQ(f.run(replayFrames), 0);
    EXPECT_EQ(cellsOf(f.row("notice", 10), 18, 48), "No saved frames (?RADAR?.IMG) exist at this time");
    EXPECT_EQ(cellsOf(f.row("notice", 12), 26, 30), "Please save frame(s) and retry");
    EXPECT_EQ(cellsOf(f.row("notice", 15), 19, 45), std::string(45, '~'));
    EXPECT_EQ(cellsOf(f.row("notice", 23), 26, 30), "Press a key or click to return");
    std::string attributes = f.directory().read("notice.attr");
    // Each row takes 161 characters, two for each of 80 cells and one for the line break, so row
    // 10 starts at 9 * 161. Offset 50 within row 23 is column 26, where the prompt begins.
    EXPECT_EQ(attributes.substr(9 * 161, 4), "4E4E");          // yellow on red
    EXPECT_EQ(attributes.substr(22 * 161 + 50, 4), "6F6F");    // the prompt: bright white on brown
    EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
    EXPECT_TRUE(f.shown.empty());
}

}  // namespace
}  // namespace nimbra
