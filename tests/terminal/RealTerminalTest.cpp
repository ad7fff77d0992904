// The terminal display in real terminal windows under an X server: the probe runs
// inside xterm as a VT340 and inside kitty, what it sends is recorded on its way by
// script(1), and what the window shows is read back.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "KittyDecoding.h"
#include "SixelDecoding.h"
#include "TerminalReplica.h"
#include "support/TestSupport.h"

#ifdef NIMBRA_HAVE_XTEST
#include "../window/ChildUnderTest.h"
#include "../window/xserver/XServerSession.h"
#endif

namespace nimbra::testing {
namespace {

#ifdef NIMBRA_HAVE_XTEST

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for a slow machine to start a terminal; a hang fails instead of stopping.
constexpr int kGuardSeconds = 60;
constexpr std::uint32_t kLightMagenta = 0xFF55FF;
constexpr std::uint32_t kRed = 0xAA0000;

// Sixel colours travel as percentages: a terminal may show a level or two off.
bool near(std::uint32_t shown, std::uint32_t colour) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(shown >> shift & 0xFF) - static_cast<int>(colour >> shift & 0xFF)) > 3) return false;
    return true;
}

// Where the probe's light magenta outline lies in a screenshot; none when it does not.
struct Outline {
    int left, top, width, height;
};
std::optional<Outline> outlineIn(const Screenshot& shot) {
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (!near(shot.at(x, y), kLightMagenta)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right < 0) return std::nullopt;
    return Outline{left, top, right - left + 1, bottom - top + 1};
}

// The probe's picture in a real window: the outline is one or two pixels wide (in
// block characters it would be half a cell), whole, 4:3, with the red disc inside.
void expectThePicture(const Screenshot& shot, const Outline& outline, const char* terminal) {
    EXPECT_LE(std::abs(3 * outline.width - 4 * outline.height), 8) << terminal << ": " << outline.width << " x " << outline.height;
    int middle = outline.top + outline.height / 2;
    int thickness = 0;
    while (thickness < 10 && near(shot.at(outline.left + thickness, middle), kLightMagenta)) ++thickness;
    EXPECT_GE(thickness, 1) << terminal;
    EXPECT_LE(thickness, 2) << terminal << ": the outline is not drawn in pixels";
    EXPECT_TRUE(near(shot.at(outline.left + outline.width / 2, outline.top + outline.height * 240 / 350), kRed))
        << terminal << ": no red disc";
}

class RealTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!programOnPath("script")) GTEST_SKIP() << "script (util-linux) is not installed";
        std::string why;
        session = XServerSession::open(why);
        if (!session) GTEST_SKIP() << why;
    }

    // The probe's command line for script(1), which records what the probe sends.
    std::vector<std::string> recordedProbe() const {
        return {"script", "-q", "-f", "-c",
                std::string("'") + TERMINAL_PROBE + "' --display=terminal graphics '" + (directory.path() / "log").string() + "'",
                typescript()};
    }
    std::string typescript() const { return (directory.path() / "typescript").string(); }

    // The typescript read into a replica of the terminal, once `done` holds for it.
    bool awaitTypescript(TerminalReplica& replica, const std::function<bool(const TerminalReplica&)>& done) const {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(kGuardSeconds);
        while (Clock::now() < deadline) {
            replica = TerminalReplica(240, 80);
            replica.feed(readFile(typescript()));
            if (done(replica)) return true;
            poll(nullptr, 0, 50);
        }
        return false;
    }

    // The window's picture once it shows the whole outline, 4:3 and centred across, of a
    // width that `wanted` accepts (a terminal redraws after a resize in steps, and a
    // picture half drawn is not yet the one to look at); none within the guard.
    std::optional<Screenshot> awaitOutline(unsigned long window, const std::function<bool(const Outline&)>& wanted) const {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(kGuardSeconds);
        while (Clock::now() < deadline) {
            Screenshot shot = session->grab(window);
            std::optional<Outline> outline = shot.pixels.empty() ? std::nullopt : outlineIn(shot);
            if (outline && wanted(*outline) && std::abs(3 * outline->width - 4 * outline->height) <= 8 &&
                std::abs(2 * outline->left + outline->width - shot.width) <= 16)
                return shot;
            poll(nullptr, 0, 50);
        }
        return std::nullopt;
    }

    unsigned long awaitWindow(const std::string& title, const ChildUnderTest& terminal) const {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(kGuardSeconds);
        for (; Clock::now() < deadline; poll(nullptr, 0, 50))
            if (unsigned long window = session->findWindow(title, terminal.pid())) return window;
        return 0;
    }

    TempDirectory directory;
    std::unique_ptr<XServerSession> session;
};

// xterm draws no sixel image beyond 1000 x 1000 pixels and does not say so: at 200 x 75
// cells (1200 x 975 pixels) the picture must stay within that, and after a resize too.
TEST_F(RealTerminal, XtermAsAVt340ShowsThePictureWithinItsLimitAlsoAfterAResize) {
    if (!fs::exists("/usr/bin/xterm")) GTEST_SKIP() << "xterm is not installed";
    std::vector<std::string> argv = {"/usr/bin/xterm", "-ti", "vt340", "-geometry", "200x75+0+0", "-T", "NIMBRA-xterm", "-e"};
    for (const std::string& argument : recordedProbe()) argv.push_back(argument);
    ChildUnderTest terminal(argv, {}, ErrorOutput::separate, directory.path());
    ASSERT_TRUE(terminal.started());
    unsigned long window = awaitWindow("NIMBRA-xterm", terminal);
    ASSERT_NE(window, 0u) << "no xterm window";

    TerminalReplica replica(240, 80);
    ASSERT_TRUE(awaitTypescript(replica, [](const TerminalReplica& r) { return !r.sixelImages.empty(); }))
        << "no sixel image was sent";
    std::optional<DecodedImage> image = decodeSixelImage(replica.sixelImages.back());
    if (image) {
        EXPECT_LE(image->width, 1000);
        EXPECT_LE(image->height, 1000);
    }
    std::optional<Screenshot> shot = awaitOutline(window, [](const Outline& o) { return o.width > 900; });
    ASSERT_TRUE(shot) << "xterm shows no picture of the 4:3 shape, centred";
    std::optional<Outline> outline = outlineIn(*shot);
    expectThePicture(*shot, *outline, "xterm");

    // Smaller: the picture follows, centred in the new size.
    session->resize(window, 808, 600);
    shot = awaitOutline(window, [](const Outline& o) { return o.width < 800; });
    ASSERT_TRUE(shot) << "no picture of the 4:3 shape, centred, after the resize";
    outline = outlineIn(*shot);
    expectThePicture(*shot, *outline, "xterm after a resize");

    session->pointAt(window, 10, 10);
    session->typeKey("x");
    EXPECT_EQ(terminal.waitForExit(kGuardSeconds), 0);
}

// kitty answers the kitty graphics query and gets one image, of its own pixel size.
TEST_F(RealTerminal, KittyShowsThePictureAsOneKittyImage) {
    if (!fs::exists("/usr/bin/kitty")) GTEST_SKIP() << "kitty is not installed";
    std::vector<std::string> argv = {"/usr/bin/kitty", "--config", "NONE", "-o", "remember_window_size=no",
                                     "-o", "initial_window_width=110c", "-o", "initial_window_height=40c",
                                     "-T", "NIMBRA-kitty"};
    for (const std::string& argument : recordedProbe()) argv.push_back(argument);
    std::string home = directory.path().string();
    ChildUnderTest terminal(argv, {"HOME=" + home, "XDG_CONFIG_HOME=" + home, "XDG_CACHE_HOME=" + home,
                                   "XDG_RUNTIME_DIR=" + home, "KITTY_DISABLE_WAYLAND=1"},
                            ErrorOutput::separate, directory.path());
    ASSERT_TRUE(terminal.started());
    unsigned long window = awaitWindow("NIMBRA-kitty", terminal);
    ASSERT_NE(window, 0u) << "no kitty window (kitty needs OpenGL 3.3, which Mesa gives in software)";

    TerminalReplica replica(240, 80);
    auto imageSent = [](const TerminalReplica& r) {
        std::optional<KittyDecoding> decoding = decodeKittyCommands(r.kittyCommands);
        return decoding && !decoding->images.empty();
    };
    ASSERT_TRUE(awaitTypescript(replica, imageSent)) << "no kitty image was sent";
    EXPECT_TRUE(replica.sixelImages.empty());
    std::optional<KittyDecoding> decoding = decodeKittyCommands(replica.kittyCommands);
    ASSERT_TRUE(decoding);
    EXPECT_EQ(decoding->mostShownAtOnce, 1);

    std::optional<Screenshot> shot = awaitOutline(window, [](const Outline& o) { return o.width > 400; });
    ASSERT_TRUE(shot) << "kitty shows no picture of the 4:3 shape, centred";
    std::optional<Outline> outline = outlineIn(*shot);
    expectThePicture(*shot, *outline, "kitty");
    const DecodedImage& sent = decoding->images.back().picture;
    EXPECT_NEAR(outline->width, sent.width, 2) << "not shown at the size it was sent";
    EXPECT_NEAR(outline->height, sent.height, 2);

    session->pointAt(window, 10, 10);
    session->typeKey("x");
    EXPECT_EQ(terminal.waitForExit(kGuardSeconds), 0);
}

#else

TEST(RealTerminal, XtermAsAVt340ShowsThePictureWithinItsLimitAlsoAfterAResize) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

TEST(RealTerminal, KittyShowsThePictureAsOneKittyImage) {
    GTEST_SKIP() << "built without the X test extension (the X11 and Xtst development files)";
}

#endif

}  // namespace
}  // namespace nimbra::testing
