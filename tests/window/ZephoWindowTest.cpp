// The real plotter in a real window: zepho plots a data file named on its command line,
// shows the magnify menu after a key and ends after Escape twice, all driven through the
// X server as a person would drive it; what the window shows is read back at known
// pixels of the 640 x 350 picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "displays/window/WindowGeometry.h"
#include "machine/GraphicsScreen.h"
#include "machine/StandardColours.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

#ifdef NIMBRA_HAVE_XTEST
#include "ChildUnderTest.h"
#include "xserver/XServerSession.h"
#endif

namespace nimbra {
namespace {

#ifdef NIMBRA_HAVE_XTEST

namespace fs = std::filesystem;
using testing::ChildUnderTest;
using testing::ErrorOutput;
using testing::ParameterFields;
using testing::Screenshot;
using testing::XServerSession;
using Clock = std::chrono::steady_clock;

// Long enough for a slow machine to start the program and redraw; a hang fails instead.
constexpr auto kDeadline = std::chrono::seconds(60);
constexpr int kGuardSeconds = 60;

// Colours of the parameter file, each different from the others where they meet.
constexpr int kLevelColours[] = {10, 14, 12, 13};  // light green, yellow, light red, light magenta
constexpr int kPromptColour = 15;
constexpr int kMenuBackground = 1;     // blue
constexpr int kPopupBackground = 7;    // white
constexpr int kPopupForeground = 2;    // green
constexpr int kHeaderBackground = 4;   // red
constexpr int kHeaderForeground = 14;  // yellow
constexpr int kBlack = 0;
constexpr int kCyan = 3;
constexpr int kMagenta = 5;

// A header line that is never drawn, then four echoes on the home city's row of the
// plot: levels 1 and 4 at 3.8 degrees east and west of home, 2 and 3 at 6.3, each
// between two range rings.
constexpr const char* kStormFile = "030588\r\n3803071,3802822\r\n3804083,3803834\r\n";

struct PicturePixel {
    int x;
    int y;
    int colour;
    const char* what;
};

const PicturePixel kPlotPixels[] = {
    {383, 175, kCyan, "the home dot"},
    {10, 0, kMagenta, "the outer frame along the top edge, left of the title"},
    {150, 0, kMagenta, "the outer frame along the top edge"},
    {500, 0, kMagenta, "the outer frame along the top edge, right of the title"},
    {630, 0, kMagenta, "the outer frame along the top edge, at its right end"},
    {0, 200, kMagenta, "the outer frame along the left edge"},
    {100, 250, kBlack, "the background below the legend"},
    {550, 100, kBlack, "the background outside the rings"},
    {432, 175, kLevelColours[0], "the level 1 echo"},
    {464, 175, kLevelColours[1], "the level 2 echo"},
    {303, 175, kLevelColours[2], "the level 3 echo"},
    {335, 175, kLevelColours[3], "the level 4 echo"},
};

// Cells of the text screens (row, column), 1-based.
struct Cell {
    int row;
    int column;
};
constexpr Cell kPromptCell = {25, 25};  // the "P" of " <Press a key or click for options> "
// The magnify menu: 7 items of 26 characters centred on row 12, column 40, so the header
// is on row 8 from column 28, the rule on row 9 and the border around rows 8-16 and
// columns 28-53.
constexpr Cell kMenuHeaderBlank = {8, 28};
constexpr Cell kMenuHeaderLetter = {8, 33};  // "S" of "Select Option"
constexpr Cell kMenuRuleCells[] = {{9, 28}, {9, 40}, {9, 53}};
constexpr Cell kMenuBorderCells[] = {{7, 27}, {12, 27}, {17, 54}};
constexpr Cell kScreenCells[] = {{1, 1}, {3, 40}, {12, 10}, {12, 70}, {25, 80}};
// The main menu: 11 items of 19 characters, its header on row 6 from column 31.
constexpr Cell kMainMenuHeaderBlank = {6, 31};

std::uint32_t rgbOf(int colour) {
    const Rgb& c = kStandardPalette[colour];
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

// A set of colours as text, "0000AA 00AA00", in increasing order.
std::string coloursText(const std::set<std::uint32_t>& colours) {
    std::string text;
    for (std::uint32_t rgb : colours) text += (text.empty() ? "" : " ") + hex(rgb);
    return text;
}

std::string coloursText(std::initializer_list<int> colours) {
    std::set<std::uint32_t> rgbs;
    for (int colour : colours) rgbs.insert(rgbOf(colour));
    return coloursText(rgbs);
}

// The window pixel in the middle of picture pixel (x, y), where the window shows the
// picture as large as fits at 4:3, centred.
std::uint32_t pictureColour(const Screenshot& shot, int x, int y) {
    PictureRect picture = pictureRect(shot.width, shot.height);
    return shot.at(picture.x + (2 * x + 1) * picture.width / (2 * kGraphicsWidth),
                   picture.y + (2 * y + 1) * picture.height / (2 * kGraphicsHeight));
}

// The colours the 8 x 14 picture pixels of a text cell show.
std::string cellColours(const Screenshot& shot, Cell cell) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 0; x < kGlyphWidth; ++x)
            colours.insert(
                pictureColour(shot, (cell.column - 1) * kGlyphWidth + x, (cell.row - 1) * kGlyphHeight + y));
    return coloursText(colours);
}

std::string cellText(Cell cell) { return "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column); }

// Screenshots go beside the build for a person to look at.
void keep(const Screenshot& shot, const std::string& name) {
    fs::path folder = fs::path(NIMBRA_BINARY_DIR) / "window-screenshots";
    fs::create_directories(folder);
    EXPECT_TRUE(shot.writePng((folder / name).string())) << name;
}

bool plotShown(const Screenshot& shot) {
    return pictureColour(shot, 383, 175) == rgbOf(kCyan) && pictureColour(shot, 10, 0) == rgbOf(kMagenta) &&
           cellColours(shot, kPromptCell) == coloursText({kBlack, kPromptColour});
}

bool mainMenuShown(const Screenshot& shot) {
    return cellColours(shot, kMainMenuHeaderBlank) == coloursText({kHeaderBackground});
}

void expectPlot(const Screenshot& shot) {
    std::string size = std::to_string(shot.width) + " x " + std::to_string(shot.height);
    for (const PicturePixel& p : kPlotPixels)
        EXPECT_EQ(hex(pictureColour(shot, p.x, p.y)), hex(rgbOf(p.colour)))
            << p.what << " at (" << p.x << ", " << p.y << ") in a window of " << size;
}

// A picture the window showed, and the window.
struct Shown {
    unsigned long window;
    Screenshot shot;
};

// Each test has an X server of its own (XServerSession). The programs draw with the
// renderer their environment chooses: SDL's default (OpenGL, Mesa's llvmpipe under Xvfb)
// in the plain suite, software in the sanitizer suite; every picture is waited for.
class ZephoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        std::string why;
        session = XServerSession::open(why);
        if (!session) GTEST_SKIP() << why;
        ParameterFields fields;
        for (int level = 1; level <= 4; ++level) fields.colour(level, kLevelColours[level - 1]);
        fields.colour(6, kPromptColour)
            .colour(8, kMenuBackground)
            .colour(9, kPopupBackground)
            .colour(10, kPopupForeground)
            .colour(11, kHeaderBackground)
            .colour(12, kHeaderForeground);
        directory.write("ZEPHO.PRM", fields.file());
        directory.write("STORM1.DAT", kStormFile);
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }

    // Grabs the program's window until it `shows` what is awaited; kept under `name`,
    // also when the deadline passes first, so that a person can see what was there. The
    // window is looked for at each grab: a program may make its window again as it starts.
    std::optional<Shown> awaitPicture(const ChildUnderTest& program,
                                      const std::function<bool(const Screenshot&)>& shows,
                                      const std::string& name) const {
        Clock::time_point deadline = Clock::now() + kDeadline;
        Shown last{};
        do {
            unsigned long window = session->findWindow("NIMBRA", program.pid());
            if (!window) continue;
            Screenshot shot = session->grab(window);
            if (shot.pixels.empty()) continue;
            last = {window, shot};
            if (shows(shot)) {
                keep(shot, name);
                return last;
            }
        } while (Clock::now() < deadline);
        if (last.window) keep(last.shot, name);
        return std::nullopt;
    }

    std::unique_ptr<XServerSession> session;
    testing::TempDirectory directory;
};

TEST_F(ZephoWindow, PlotsTheFileShowsTheMagnifyMenuAndEndsAfterEscapeTwice) {
    ChildUnderTest program({zepho().string(), "--display=window", "storm1.dat"},
                           {"SDL_AUDIODRIVER=dummy"}, ErrorOutput::separate,
                           directory.path());
    ASSERT_TRUE(program.started());

    std::optional<Shown> plot = awaitPicture(program, plotShown, "zepho-plot-start.png");
    ASSERT_TRUE(plot) << "the plot with its prompt never showed in a window titled NIMBRA of zepho";
    expectPlot(plot->shot);
    unsigned long window = plot->window;

    // Not 4:3: the picture is 800 x 600 from x = 100, the border colour left and right.
    constexpr int kWidth = 1000, kHeight = 600;
    session->resize(window, kWidth, kHeight);
    plot = awaitPicture(
        program,
        [](const Screenshot& shot) { return shot.width == kWidth && shot.height == kHeight && plotShown(shot); },
        "zepho-plot.png");
    ASSERT_TRUE(plot) << "the plot was not drawn again at " << kWidth << " x " << kHeight;
    expectPlot(plot->shot);

    // The pointer rests on the bottom left cell, away from the menu; the window gets the keys.
    window = plot->window;
    session->pointAt(window, 110, 595);
    session->typeKey("space");
    auto menuShown = [](const Screenshot& shot) {
        return cellColours(shot, kMenuRuleCells[1]) == coloursText({kPopupForeground, kPopupBackground});
    };
    std::optional<Shown> shown = awaitPicture(program, menuShown, "zepho-menu.png");
    ASSERT_TRUE(shown) << "a key on the plot did not bring the magnify menu";
    const Screenshot& menu = shown->shot;
    EXPECT_EQ(cellColours(menu, kMenuHeaderBlank), coloursText({kHeaderBackground})) << "the header's first cell";
    EXPECT_EQ(cellColours(menu, kMenuHeaderLetter), coloursText({kHeaderForeground, kHeaderBackground}))
        << "a letter of the header";
    for (Cell cell : kMenuRuleCells)
        EXPECT_EQ(cellColours(menu, cell), coloursText({kPopupForeground, kPopupBackground}))
            << "the rule at " << cellText(cell);
    for (Cell cell : kMenuBorderCells)
        EXPECT_EQ(cellColours(menu, cell), coloursText({kPopupForeground, kPopupBackground}))
            << "the box border at " << cellText(cell);
    for (Cell cell : kScreenCells)
        EXPECT_EQ(cellColours(menu, cell), coloursText({kMenuBackground})) << "the screen at " << cellText(cell);
    EXPECT_EQ(hex(menu.at(50, 300)), hex(rgbOf(kBlack))) << "the border left of the picture";
    EXPECT_EQ(hex(menu.at(950, 300)), hex(rgbOf(kBlack))) << "the border right of the picture";

    // Escape leaves the magnify menu for the main menu, and Escape there quits.
    session->typeKey("Escape");
    ASSERT_TRUE(awaitPicture(program, mainMenuShown, "zepho-main-menu.png"))
        << "Escape on the magnify menu did not lead to the main menu";
    session->typeKey("Escape");
    EXPECT_EQ(program.waitForExit(kGuardSeconds), 0) << "Escape on the main menu ends zepho with status 0";
}

// Passes the credits with Space (again, for a key typed before the credits wait is
// thrown away) until the main menu shows, then brings its item `item` (counted from 1)
// under the bar with the keys, the pointer resting on the top left cell, away from the
// items. False when the main menu never showed.
bool chooseFromTheMainMenu(const XServerSession& session, const ChildUnderTest& program, int item) {
    Clock::time_point deadline = Clock::now() + kDeadline;
    unsigned long window = 0;
    bool shown = false;
    while (!shown && Clock::now() < deadline) {
        window = session.findWindow("NIMBRA", program.pid());
        if (!window) continue;
        session.pointAt(window, 2, 2);
        session.typeKey("space");
        Screenshot shot = session.grab(window);
        shown = !shot.pixels.empty() && mainMenuShown(shot);
    }
    if (!shown) return false;
    for (int i = 1; i < item; ++i) session.typeKey("Down");
    session.typeKey("Return");
    return true;
}

// " Options Setup " starts the configuration program on the window display, which makes
// a window of its own: no terminal window is opened for it, though there is one on PATH.
TEST_F(ZephoWindow, OptionsSetupOpensTheConfigurationProgramInItsOwnWindowAlone) {
    fs::path terminals = directory.path() / "terminals";
    fs::create_directories(terminals);
    fs::path started = directory.path() / "terminal-started";
    fs::path terminal = directory.write("terminals/x-terminal-emulator",
                                        "#!/bin/sh\necho \"$@\" > '" + started.string() + "'\nshift\nexec \"$@\"\n");
    fs::permissions(terminal, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    ChildUnderTest program({zepho().string(), "--display=window"},
                           {"SDL_AUDIODRIVER=dummy", "TERMINAL=",
                            "PATH=" + terminals.string() + ":" + (path ? path : "/usr/bin:/bin")},
                           ErrorOutput::separate, directory.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(chooseFromTheMainMenu(*session, program, 7)) << "the main menu never showed";

    // Its opening screen, red; the window is looked for at each grab, as it may be made
    // again while the program starts.
    std::vector<unsigned long> others;
    Screenshot setup;
    auto openingShown = [&setup] { return !setup.pixels.empty() && cellColours(setup, {1, 1}) == coloursText({4}); };
    Clock::time_point deadline = Clock::now() + kDeadline;
    while (!openingShown() && Clock::now() < deadline) {
        others = session->windowsOfOthers("NIMBRA", program.pid());
        if (others.size() == 1) setup = session->grab(others.front());
    }
    keep(setup, "zepsetup.png");
    ASSERT_TRUE(openingShown()) << "the configuration program's window did not show";
    EXPECT_EQ(others.size(), 1u) << "windows of other programs";
    EXPECT_FALSE(fs::exists(started)) << "a terminal window was started for the configuration program";

    session->closeWindow(others.front());
    std::optional<Shown> menu = awaitPicture(program, mainMenuShown, "zepho-after-setup.png");
    ASSERT_TRUE(menu) << "the main menu did not come back after the configuration program";
    session->pointAt(menu->window, 2, 2);  // the keyboard's focus went with the closed window
    session->typeKey("Escape");
    EXPECT_EQ(program.waitForExit(kGuardSeconds), 0);
}

// " DOS Shell " needs a terminal; without any, the window says so, names TERMINAL, and
// a key leads back to the main menu. The batch file is not run.
// Without a sound device the window goes on and the program says so once, in its own
// words; nothing the sound libraries write about it reaches standard error. An empty
// sound configuration makes every machine one without a device, whatever it has.
TEST_F(ZephoWindow, WithoutASoundDeviceItSaysSoOnceAndNothingElse) {
    fs::path noSound = directory.write("no-sound.conf", "");
    ChildUnderTest program({zepho().string(), "--display=window", "storm1.dat"},
                           {"SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + noSound.string()},
                           ErrorOutput::withOutput, directory.path());
    ASSERT_TRUE(program.started());
    std::optional<Shown> plot = awaitPicture(program, plotShown, "zepho-without-sound.png");
    ASSERT_TRUE(plot) << "the plot never showed";
    session->pointAt(plot->window, 2, 2);
    session->typeKey("space");
    auto menuShown = [](const Screenshot& shot) {
        return cellColours(shot, kMenuRuleCells[1]) == coloursText({kPopupForeground, kPopupBackground});
    };
    ASSERT_TRUE(awaitPicture(program, menuShown, "zepho-without-sound-menu.png"));
    session->typeKey("Escape");
    ASSERT_TRUE(awaitPicture(program, mainMenuShown, "zepho-without-sound-main-menu.png"));
    session->typeKey("Escape");
    std::vector<std::string> lines;
    while (std::optional<std::string> line = program.readLine(kGuardSeconds)) lines.push_back(*line);
    EXPECT_EQ(program.waitForExit(kGuardSeconds), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"zepho: no sound device; beeps are silent"});
}

TEST_F(ZephoWindow, WithoutAnyTerminalTheDosShellGivesANotice) {
    directory.write("DOSSHELL.BAT", "echo ran > RAN\n");
    fs::create_directories(directory.path() / "nothing");
    ChildUnderTest program({zepho().string(), "--display=window"},
                           {"SDL_AUDIODRIVER=dummy", "TERMINAL=",
                            "PATH=" + (directory.path() / "nothing").string()},
                           ErrorOutput::separate, directory.path());
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(chooseFromTheMainMenu(*session, program, 9)) << "the main menu never showed";

    // The notice, bright white on blue with its prompt in yellow on row 17.
    auto noticeShown = [](const Screenshot& shot) {
        return cellColours(shot, {17, 26}) == coloursText({1, 14}) && cellColours(shot, {9, 16}) == coloursText({1, 15});
    };
    std::optional<Shown> notice = awaitPicture(program, noticeShown, "zepho-no-terminal.png");
    ASSERT_TRUE(notice) << "no notice that there is no terminal";
    EXPECT_EQ(cellColours(notice->shot, {13, 15}), coloursText({1, 15})) << "the line naming TERMINAL";
    session->typeKey("space");
    ASSERT_TRUE(awaitPicture(program, mainMenuShown, "zepho-after-notice.png"))
        << "a key on the notice did not lead back to the main menu";
    session->typeKey("Escape");
    EXPECT_EQ(program.waitForExit(kGuardSeconds), 0);
    EXPECT_FALSE(fs::exists(directory.path() / "RAN")) << "the batch file ran without a terminal";
}

#else

TEST(ZephoWindow, PlotsTheFileShowsTheMagnifyMenuAndEndsAfterEscapeTwice) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

TEST(ZephoWindow, OptionsSetupOpensTheConfigurationProgramInItsOwnWindowAlone) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

TEST(ZephoWindow, WithoutAnyTerminalTheDosShellGivesANotice) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

#endif

}  // namespace
}  // namespace nimbra
