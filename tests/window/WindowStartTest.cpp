// Starting the window on a desktop that does not show it: a window manager that takes
// the requests to map windows and never acts on them, on an X server of the test's own
// (it would hold up every other window on a shared one).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#ifdef NIMBRA_HAVE_XTEST
#include <X11/Xlib.h>

#include "ChildUnderTest.h"
#endif

namespace nimbra {
namespace {

#ifdef NIMBRA_HAVE_XTEST

using testing::ChildUnderTest;
using testing::ErrorOutput;
using Clock = std::chrono::steady_clock;

constexpr int kGuardSeconds = 60;

// An X server of its own and a window manager on it that never maps a window.
class DesktopThatShowsNothing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        server = std::make_unique<ChildUnderTest>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"},
            std::vector<std::string>{});
        std::optional<std::string> number = server->readLine(kGuardSeconds);
        ASSERT_TRUE(number) << "Xvfb told no display number";
        display = ":" + *number;
        manager = XOpenDisplay(display.c_str());
        ASSERT_NE(manager, nullptr) << "cannot reach the test's X server " << display;
        XSelectInput(manager, DefaultRootWindow(manager), SubstructureRedirectMask);
        XSync(manager, False);
    }
    void TearDown() override {
        if (manager) XCloseDisplay(manager);
    }

    std::unique_ptr<ChildUnderTest> startDemo() const {
        return std::make_unique<ChildUnderTest>(
            std::vector<std::string>{NIMBRA_WINDOW_DEMO, "--display=window"},
            std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"},
            ErrorOutput::withOutput);
    }

    // The requests to map a window that came to the window manager, waiting until
    // `wanted` have come (or the guard has passed).
    int awaitMapRequests(int wanted) {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(kGuardSeconds);
        while (mapRequests < wanted && Clock::now() < deadline) {
            while (XPending(manager) > 0) {
                XEvent event;
                XNextEvent(manager, &event);
                if (event.type == MapRequest) ++mapRequests;
            }
            if (mapRequests < wanted) poll(nullptr, 0, 20);
        }
        return mapRequests;
    }

    std::unique_ptr<ChildUnderTest> server;
    std::string display;
    Display* manager = nullptr;
    int mapRequests = 0;
};

// The start waits a while, asks once more half-way, then gives up with a message and
// the status of a window that could not be opened.
TEST_F(DesktopThatShowsNothing, TheWindowStartGivesUpAfterItsLimit) {
    std::unique_ptr<ChildUnderTest> demo = startDemo();
    ASSERT_TRUE(demo->started());
    std::optional<std::string> line = demo->readLine(kGuardSeconds);
    ASSERT_TRUE(line) << "the start did not end";
    EXPECT_NE(line->find("cannot open a window: the desktop did not show it within 8 seconds"), std::string::npos)
        << *line;
    EXPECT_EQ(demo->waitForExit(kGuardSeconds), 2);
    EXPECT_EQ(awaitMapRequests(2), 2) << "the window was not asked for again";
}

// A request to terminate ends the program at once while the start waits.
TEST_F(DesktopThatShowsNothing, ASignalEndsTheWaitingStart) {
    std::unique_ptr<ChildUnderTest> demo = startDemo();
    ASSERT_TRUE(demo->started());
    ASSERT_EQ(awaitMapRequests(1), 1) << "the window was never asked for";
    ASSERT_EQ(kill(demo->pid(), SIGTERM), 0);
    EXPECT_EQ(demo->waitForExit(kGuardSeconds), std::nullopt) << "it ended on its own, not by the signal";
    errno = 0;
    EXPECT_TRUE(kill(demo->pid(), 0) != 0 && errno == ESRCH) << "still running after the signal";
}

#else

TEST(DesktopThatShowsNothing, TheWindowStartGivesUpAfterItsLimit) {
    GTEST_SKIP() << "built without the X client library (the X11 and Xtst development files)";
}

TEST(DesktopThatShowsNothing, ASignalEndsTheWaitingStart) {
    GTEST_SKIP() << "built without the X client library (the X11 and Xtst development files)";
}

#endif

}  // namespace
}  // namespace nimbra
