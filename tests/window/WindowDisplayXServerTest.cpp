// The window display in a real window: a small program on it is driven through the
// X server as a person would drive it, and what the window shows is read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "machine/StandardColours.h"
#include "support/TestSupport.h"

#ifdef NIMBRA_HAVE_XTEST
#include "ChildUnderTest.h"
#include "xserver/XServerSession.h"
#endif

namespace nimbra {
namespace {

#ifdef NIMBRA_HAVE_XTEST

using testing::ChildUnderTest;
using testing::Screenshot;
using testing::XServerSession;
namespace fs = std::filesystem;

// Long enough for a slow machine to start the program; a hang fails instead of stopping.
constexpr int kGuardSeconds = 60;

std::string rgbText(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

std::string colourText(int colour) {
    const Rgb& c = kStandardPalette[colour];
    return rgbText((std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue);
}

// Screenshots go beside the build for a person to look at.
void keep(const Screenshot& shot, const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(NIMBRA_BINARY_DIR) / "window-screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.writePng((folder / name).string())) << name;
}

// The length of the run of `colour` through (x, y), along a row or down a column.
int runLength(const Screenshot& shot, int x, int y, int stepX, int stepY, std::uint32_t colour) {
    int length = 0;
    for (int dx = x, dy = y; dx >= 0 && dy >= 0 && dx < shot.width && dy < shot.height && shot.at(dx, dy) == colour;
         dx -= stepX, dy -= stepY)
        ++length;
    for (int dx = x + stepX, dy = y + stepY;
         dx < shot.width && dy < shot.height && shot.at(dx, dy) == colour; dx += stepX, dy += stepY)
        ++length;
    return length;
}

class WindowUnderXServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        session = XServerSession::open(why);
        if (!session) GTEST_SKIP() << why;
    }
    std::string pixel(const Screenshot& shot, int x, int y) const { return rgbText(shot.at(x, y)); }

    std::unique_ptr<XServerSession> session;
};

TEST_F(WindowUnderXServer, ShowsTheScreensAndTakesKeysClicksAndClosing) {
    // The software renderer has drawn the window when a frame is presented, so what
    // the program reports it shows is what the server holds. (The real programs' window
    // tests wait for each picture, and draw with the default renderer.)
    ChildUnderTest demo({NIMBRA_WINDOW_DEMO, "--display=window"}, {"SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(demo.started());
    ASSERT_EQ(demo.readLine(kGuardSeconds), "text");
    unsigned long window = session->findWindow("NIMBRA", demo.pid());
    ASSERT_NE(window, 0u) << "no window titled NIMBRA belongs to the program";
    Screenshot start = session->grab(window);
    keep(start, "start.png");
    EXPECT_EQ(start.width * 3, start.height * 4) << start.width << " x " << start.height << " is not 4:3";
    EXPECT_TRUE(start.width == 640 || start.width == 1280) << start.width;

    // At 1000 x 600 the picture is 800 x 600 from x = 100: cells of 10 x 24 pixels.
    session->resize(window, 1000, 600);
    session->pointAt(window, 195, 108);  // row 5, column 10
    session->click(1);
    session->click(5);  // the wheel: two notches towards the person, one away
    session->click(5);
    session->click(4);
    session->typeKey("a");
    ASSERT_EQ(demo.readLine(kGuardSeconds), "key 97 0 mouse 72 32 presses 1 0 wheel 1");
    Screenshot menu = session->grab(window);
    keep(menu, "menu.png");
    ASSERT_EQ(menu.width, 1000);
    ASSERT_EQ(menu.height, 600);
    EXPECT_EQ(pixel(menu, 195, 108), colourText(3)) << "the menu's first cell: cyan";
    EXPECT_EQ(pixel(menu, 105, 5), colourText(1)) << "the screen: blue";
    EXPECT_EQ(pixel(menu, 895, 595), colourText(1)) << "the last cell: blue";
    EXPECT_EQ(pixel(menu, 50, 300), colourText(4)) << "the border left of the picture: red";
    EXPECT_EQ(pixel(menu, 950, 300), colourText(4)) << "the border right of the picture: red";
    int yellow = 0;
    for (int y = 96; y < 120; ++y)
        for (int x = 200; x < 240; ++x) yellow += menu.at(x, y) == 0xFFFF55;  // "MENU" in columns 11-14
    EXPECT_GT(yellow, 100) << "the menu's letters are yellow";

    session->typeKey("F1");
    ASSERT_EQ(demo.readLine(kGuardSeconds), "key 59 1 mouse 72 32 presses 0 0 wheel 0");
    ASSERT_EQ(demo.readLine(kGuardSeconds), "graphics");
    Screenshot plot = session->grab(window);
    keep(plot, "plot.png");
    EXPECT_EQ(pixel(plot, 500, 300), colourText(12)) << "the dot's centre: light red";
    EXPECT_EQ(pixel(plot, 125, 34), colourText(0)) << "the plot's background: black";
    EXPECT_EQ(pixel(plot, 50, 300), colourText(2)) << "the border: green";
    // The dot, 200 pixels across and 146 down on the 640 x 350 screen, is round on the
    // 4:3 picture: 250 window pixels either way.
    std::uint32_t lightRed = plot.at(500, 300);
    EXPECT_NEAR(runLength(plot, 500, 300, 1, 0, lightRed), 250, 4);
    EXPECT_NEAR(runLength(plot, 500, 300, 0, 1, lightRed), 250, 4);

    session->closeWindow(window);
    EXPECT_EQ(demo.waitForExit(kGuardSeconds), 0) << "closing the window ends the program cleanly";
}

// A program started from the window that runs until the test lets it go: it says so on
// the output it shares with the demo, then waits for a line on a FIFO. It needs a
// terminal, so it is started in the terminal TERMINAL names: here one that runs the
// command in the terminal's place.
class HeldProgram {
public:
    HeldProgram() {
        fifo_ = directory_.path() / "go";
        created_ = mkfifo(fifo_.c_str(), 0600) == 0;
        fs::path terminal = directory_.write("terminal", "#!/bin/sh\n[ \"$1\" = -e ] && shift\nexec \"$@\"\n");
        fs::permissions(terminal, fs::perms::owner_all);
        terminal_ = terminal.string();
    }
    bool created() const { return created_; }
    std::string terminalSetting() const { return "TERMINAL=" + terminal_; }
    std::vector<std::string> command() const {
        return {"/bin/sh", "-c", "echo held; read line < \"$0\"; echo let go", fifo_.string()};
    }
    // Lets the program go on: false when it did not open the FIFO within the guard.
    bool letGo(int guardSeconds) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(guardSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int fifo = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fifo >= 0) {
                bool written = ::write(fifo, "go\n", 3) == 3;
                ::close(fifo);
                return written;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the reader is not there yet
        }
        return false;
    }

private:
    testing::TempDirectory directory_;
    fs::path fifo_;
    std::string terminal_;
    bool created_ = false;
};

// While the program it started runs, the window is drawn again when asked, answers the
// window manager's pings, and a request to close it is kept until the program returns.
TEST_F(WindowUnderXServer, StaysAliveWhileAProgramRuns) {
    HeldProgram held;
    ASSERT_TRUE(held.created());
    std::vector<std::string> argv = {NIMBRA_WINDOW_DEMO, "--display=window", "--"};
    for (const std::string& argument : held.command()) argv.push_back(argument);
    ChildUnderTest demo(argv, {"SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy", held.terminalSetting()});
    ASSERT_TRUE(demo.started());
    ASSERT_EQ(demo.readLine(kGuardSeconds), "text");
    unsigned long window = session->findWindow("NIMBRA", demo.pid());
    ASSERT_NE(window, 0u);
    session->pointAt(window, 10, 10);
    session->typeKey("a");
    session->typeKey("b");
    ASSERT_TRUE(demo.readLine(kGuardSeconds));
    ASSERT_TRUE(demo.readLine(kGuardSeconds));
    ASSERT_EQ(demo.readLine(kGuardSeconds), "graphics");
    session->typeKey("r");
    ASSERT_TRUE(demo.readLine(kGuardSeconds));  // the key
    ASSERT_EQ(demo.readLine(kGuardSeconds), "running");
    ASSERT_EQ(demo.readLine(kGuardSeconds), "held");

    // Resized while the program runs, the window shows the plot at its new size: the
    // picture 800 x 600 from x = 100, the green border beside it.
    session->resize(window, 1000, 600);
    Screenshot shot;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kGuardSeconds);
    do {
        shot = session->grab(window);
    } while (!(shot.width == 1000 && shot.height == 600 && pixel(shot, 50, 300) == colourText(2) &&
               pixel(shot, 950, 300) == colourText(2) && pixel(shot, 500, 300) == colourText(12)) &&
             std::chrono::steady_clock::now() < deadline);
    keep(shot, "while-a-program-runs.png");
    EXPECT_EQ(pixel(shot, 50, 300), colourText(2)) << "the border left of the picture";
    EXPECT_EQ(pixel(shot, 950, 300), colourText(2)) << "the border right of the picture";
    EXPECT_EQ(pixel(shot, 500, 300), colourText(12)) << "the dot's centre";
    EXPECT_TRUE(session->ping(window, kGuardSeconds)) << "the window manager's ping was not answered";

    // Closed while the program runs: the program is not cut short, the demo goes on to
    // report its status, and then ends.
    session->closeWindow(window);
    ASSERT_TRUE(held.letGo(kGuardSeconds)) << "the program never waited on its FIFO";
    EXPECT_EQ(demo.readLine(kGuardSeconds), "let go");
    EXPECT_EQ(demo.readLine(kGuardSeconds), "returned 0");
    EXPECT_EQ(demo.waitForExit(kGuardSeconds), 0) << "the close request was kept and ends the demo";
}

#else

TEST(WindowUnderXServer, ShowsTheScreensAndTakesKeysClicksAndClosing) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

TEST(WindowUnderXServer, StaysAliveWhileAProgramRuns) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

#endif

}  // namespace
}  // namespace nimbra
