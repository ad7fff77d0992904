/*
 * Runs viewFrame under scripted keys and clicks and checks the menu it draws, the frame it puts
 * up, how long that stays and what sounds. The fixture first saves real frame files, returns to
 * the text screen and only then installs its tick handler, so counting starts clean. A test may
 * then adjust parameters, files or the handler before run plays the script. Results are read back
 * from text snapshots, the event list, the machine's own state and a picture taken on the first
 * graphics tick.
 */
#include "utility/ViewFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "UtilityFixture.h"
#include "common/FrameImage.h"
#include "displays/headless/Snapshot.h"
#include "host/PngReader.h"
#include "machine/StandardColours.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::cellsOf;

// Frames saved with every pixel in the colour of their own number and a white dot at a
// place of their own. While the graphics screen is up, every tick is counted and the
// first one snaps the screen as frame.png (the wait looks at no script step, so a
// script's own snapshot cannot catch it).
struct ViewFixture : testing::UtilityFixture {
    // Ticks passed on the text screen are left out, so this measures the time a frame was up, not
    // the length of the run.
    int graphicsTicks = 0;

    // Each entry must be a digit, since its value becomes both the fill colour and the dot's
    // column: '5' fills with colour 5 and puts the dot at column 500. An empty list saves nothing.
    explicit ViewFixture(const std::string& script, const std::vector<char>& frames = {'2', '5'})
        : UtilityFixture(script) {
        Machine& m = machine();
        m.setScreenMode(ScreenMode::graphics);
        for (char frame : frames) {
            for (int y = 0; y < kGraphicsHeight; ++y)
                for (int x = 0; x < kGraphicsWidth; ++x) m.graphics.setPixel(x, y, frame - '0');
            // Drawn after the fill, which would otherwise cover it. The next frame's fill wipes
            // this dot in turn, so no saved frame carries another's.
            m.graphics.setPixel(dotX(frame), 100, 15);
            transferFrameImage(m, frameImageFor(frame).baseName, kFrameGraphicsMode, FrameDirection::save);
        }
        m.setScreenMode(ScreenMode::text);
        // The handler captures this, so the fixture has to stay at its address while the machine
        // can tick.
        m.setTickHandler([this] {
            if (machine().screenMode() != ScreenMode::graphics) return;
            // The post-increment lets just the first graphics tick write the picture; later ones
            // are only counted. With a delay of 0 no picture is made.
            if (graphicsTicks++ == 0) writeSnapshot(headless.display().lastView(), directory().path(), "frame");
        });
    }

    static int dotX(char frame) { return 100 * (frame - '0'); }
    std::optional<PngImage> frameShown() const { return readPng((directory().path() / "frame.png").string()); }
};

TEST(ViewFrame, TheMenuListsTheSavedFramesAndMainMenu) {
    ViewFixture f("snap menu\nkey Esc");
    ASSERT_EQ(f.run(viewFrame), 0);
    // Three items: the header on row 10, the items on rows 12 to 14.
    EXPECT_EQ(cellsOf(f.row("menu", 10), 25, 30), "│        Select Frame         ");
    EXPECT_EQ(cellsOf(f.row("menu", 12), 26, 11), "2RADAR?.IMG");
    EXPECT_EQ(cellsOf(f.row("menu", 13), 26, 11), "5RADAR?.IMG");
    EXPECT_EQ(cellsOf(f.row("menu", 14), 25, 30), "│         Main Menu           ");
    EXPECT_EQ(cellsOf(f.row("menu", 15), 25, 1), "╘") << "no help entry";
    // Two saved frames plus Main Menu.
    EXPECT_EQ(f.utility.common.menus.menuItemCounts[3], 3);
}

TEST(ViewFrame, TheChosenFrameIsShownForTheDelayThenItBeeps) {
    // The delays include 0, which must still beep in mode 'S', while 'Q' stays silent after a real
    // delay.
    const struct {
        int delay;
        char beeps;
        std::vector<std::string> events;
    } cases[] = {{36, 'S', {"beep"}}, {5, 'Q', {}}, {0, 'S', {"beep"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        ViewFixture f("key Down\nkey Enter");
        f.utility.common.parameters.replayDelayTicks = static_cast<std::int16_t>(c.delay);
        f.utility.common.parameters.beepMode = c.beeps;
        ASSERT_EQ(f.run(viewFrame), 0);
        EXPECT_EQ(f.graphicsTicks, c.delay);
        // Equal to the graphics count, so no tick went by in the menu either.
        EXPECT_EQ(f.machine().ticks(), static_cast<std::uint64_t>(c.delay));
        EXPECT_EQ(f.headless.events(), c.events);
        EXPECT_EQ(f.machine().screenMode(), ScreenMode::graphics) << "the main menu brings the text screen back";
        EXPECT_EQ(f.machine().graphics.pixel(0, 0), 5);
    }
}

TEST(ViewFrame, TheSnappedScreenShowsTheFramesPixels) {
    ViewFixture f("key Down\nkey Enter");
    ASSERT_EQ(f.run(viewFrame), 0);
    std::optional<PngImage> shown = f.frameShown();
    ASSERT_TRUE(shown.has_value()) << "no tick passed on the graphics screen";
    ASSERT_EQ(shown->width, kGraphicsWidth);
    EXPECT_EQ(shown->at(0, 0), kStandardPalette[5]);
    EXPECT_EQ(shown->at(639, 349), kStandardPalette[5]);
    EXPECT_EQ(shown->at(ViewFixture::dotX('5'), 100), kStandardPalette[15]);
    EXPECT_EQ(shown->at(ViewFixture::dotX('2'), 100), kStandardPalette[5]) << "frame 2's dot";
}

TEST(ViewFrame, WithSnapWaitsTheFrameIsSnapshotAsItsDelayBegins) {
    ViewFixture f("snapwaits on\nkey Down\nkey Enter");
    ASSERT_EQ(f.run(viewFrame), 0);
    // The fixture's default delay is 5 ticks, and the beep comes after the wait, not before it.
    EXPECT_EQ(f.headless.events(), (std::vector<std::string>{"wait 5", "beep"}));
    std::optional<PngImage> shown = readPng((f.directory().path() / "wait-1.png").string());
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->at(0, 0), kStandardPalette[5]);
    EXPECT_EQ(shown->at(ViewFixture::dotX('5'), 100), kStandardPalette[15]);
}

// The list takes any character where the frame digit goes (?RADAR0.IMG): the frame
// shown is the one of the entry chosen, XRADAR0.IMG to XRADAR3.IMG, not frame 0.
TEST(ViewFrame, AFrameNamedWithALetterShowsItsOwnPlanes) {
    // Only frame 2 is saved by the fixture, so XRADAR sorts second and one Down reaches it.
    ViewFixture f("snap menu\nkey Down\nkey Enter", {'2'});
    Machine& m = f.machine();
    // The fixture's handler is already active: a tick while this drawing is up would use the
    // single snapshot too early.
    m.setScreenMode(ScreenMode::graphics);
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) m.graphics.setPixel(x, y, 9);
    ASSERT_TRUE(transferFrameImage(m, "XRADAR", kFrameGraphicsMode, FrameDirection::save));
    m.setScreenMode(ScreenMode::text);
    ASSERT_EQ(f.run(viewFrame), 0);
    EXPECT_EQ(cellsOf(f.row("menu", 13), 26, 11), "XRADAR?.IMG");
    std::optional<PngImage> shown = f.frameShown();
    ASSERT_TRUE(shown.has_value()) << "no tick passed on the graphics screen";
    EXPECT_EQ(shown->at(0, 0), kStandardPalette[9]);
}

TEST(ViewFrame, LeavingTheMenuShowsNothing) {
    // Up from the first entry wraps round to Main Menu, the last one.
    for (const char* keys : {"key Esc", "click right", "key Up\nkey Enter"}) {
        SCOPED_TRACE(keys);
        ViewFixture f(keys);
        ASSERT_EQ(f.run(viewFrame), 0);
        EXPECT_EQ(f.machine().screenMode(), ScreenMode::text);
        EXPECT_EQ(f.graphicsTicks, 0);
        EXPECT_EQ(f.machine().ticks(), 0u);
        EXPECT_TRUE(f.headless.events().empty());
    }
}

// The planes deleted while the menu is up (a tick passes there): the delay still passes,
// on a black screen.
TEST(ViewFrame, AFrameGoneSinceTheListLeavesTheScreenBlackForTheDelay) {
    ViewFixture f("wait 1\nkey Down\nkey Enter");
    Machine& m = f.machine();
    // Replaces the fixture's handler, so this one must count the graphics ticks itself and no
    // frame.png is written.
    m.setTickHandler([&] {
        if (m.screenMode() == ScreenMode::text) {
            // Removing a file that is already gone is no error, so further text ticks do no harm.
            for (int plane = 0; plane < 4; ++plane) fs::remove(f.directory().path() / planeFileName("5RADAR", plane));
            return;
        }
        ++f.graphicsTicks;
        EXPECT_EQ(m.graphics.pixel(0, 0), 0);
    });
    ASSERT_EQ(f.run(viewFrame), 0);
    EXPECT_EQ(f.graphicsTicks, 5);
    EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
}

TEST(ViewFrame, WithoutFramesANoticeSaysSo) {
    ViewFixture f("snap notice\nkey x", {});
    // A frame is listed by its plane-0 file, so this stray plane must not count as one.
    f.directory().write("1RADAR1.IMG", "a plane without its plane-0 file");
    ASSERT_EQ(f.run(viewFrame), 0);
    EXPECT_EQ(cellsOf(f.row("notice", 10), 18, 48), "No saved frames (?RADAR?.IMG) exist at this time");
    EXPECT_EQ(cellsOf(f.row("notice", 12), 1, 80), std::string(80, ' ')) << "no second line of advice";
    EXPECT_EQ(cellsOf(f.row("notice", 15), 9, 55), std::string(10, ' ') + std::string(45, '~'));
    EXPECT_EQ(cellsOf(f.row("notice", 23), 26, 30), "Press a key or click to return");
    std::string attributes = f.directory().read("notice.attr");
    // An attribute row is 80 cells of two hex digits plus a line break, 161 characters. Row 10,
    // column 18 is thus at 9 * 161 + 17 * 2 = 1483, and four digits cover two cells.
    EXPECT_EQ(attributes.substr(9 * 161 + 17 * 2, 4), "4E4E");  // yellow on red
    EXPECT_EQ(attributes.substr(22 * 161 + 25 * 2, 4), "6F6F");  // the prompt: bright white on brown
    EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
    EXPECT_EQ(f.machine().screenMode(), ScreenMode::text);
}

}  // namespace
}  // namespace nimbra
