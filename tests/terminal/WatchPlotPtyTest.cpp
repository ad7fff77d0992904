// zepho --watch=DIR on the terminal display: the plot follows the newest data file that
// lands in DIR, in the view on the screen, with the plot loop's keys; Esc ends.
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "PtyProgram.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra::testing {
namespace {

namespace fs = std::filesystem;

constexpr time_t kFirstTime = 1715522820;  // 2024-05-12 14:07:00 UTC

// Gives each test a directory of its own with a parameter file, the watched "incoming" and a
// "staging" beside it, and drives the real program through a pseudo-terminal. Tests land files,
// wait for text on the replica's screen and send keys.
class WatchPlotPty : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        int master = -1, slave = -1;
        // Opened only to find out whether the system offers pseudo-terminals; both ends are closed
        // again at once.
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminals here";
        close(master);
        close(slave);
        ParameterFields parameters;
        parameters.beeps = 'Q';
        directory.write("ZEPHO.PRM", parameters.file());
        fs::create_directories(directory.path() / "incoming");
        fs::create_directories(directory.path() / "staging");
    }
    static fs::path zepho() { return builtProgram("zepho"); }

    // Builds the file outside the watched directory, sets its time and only then renames it into
    // place, so the program cannot meet it half written or with the wrong time. Times are a minute
    // apart per step, so which file is newest does not depend on how fast the test runs: minute 1
    // gives 14:08:00.
    void land(const std::string& name, int minute) {
        fs::path staged = directory.write("staging/" + name, "030588\r\n380" + std::to_string(300 + minute) + "4\r\n");
        timespec times[2] = {{kFirstTime + 60 * minute, 0}, {kFirstTime + 60 * minute, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, staged.c_str(), times, 0), 0);
        fs::rename(staged, directory.path() / "incoming" / name);
    }
    PtyProgram::Options watching(const std::string& extra = "") const {
        PtyProgram::Options options;
        // The shell changes directory so that the relative "incoming" resolves, then exec replaces
        // it with the program. The paths are passed as $1 and $2, with "sh" as $0, so spaces in
        // them do no harm; `extra` is part of the script itself and is split into words by the
        // shell.
        options.argv = {"/bin/sh",
                        "-c",
                        "cd \"$1\" && exec \"$2\" --display=terminal --watch=incoming " + extra,
                        "sh",
                        directory.path().string(),
                        zepho().string()};
        // The plot shows the file's time, and the expected texts are in UTC.
        options.environment = {"TZ=UTC"};
        return options;
    }
    // Looks at one row at a time, so text that runs over a row's end is not found.
    static bool shows(const PtyProgram& program, const std::string& text) {
        for (int row = 0; row < 25; ++row)
            if (rowOf(program.replica, row).find(text) != std::string::npos) return true;
        return false;
    }
    static std::string screen(const PtyProgram& program) {
        std::string rows;
        for (int row = 0; row < 25; ++row) rows += rowOf(program.replica, row) + "\n";
        return rows;
    }
    static bool awaitShown(PtyProgram& program, const std::string& text) {
        return program.readUntil([&] { return shows(program, text); });
    }
    // Sends a key until `done` holds: the plot loop drops keys that come while it is still
    // drawing, as it drops those typed before its wait, and nothing on the screen tells
    // when the wait has begun.
    static bool sendUntil(PtyProgram& program, const std::string& key, const std::function<bool()>& done) {
        // Ten tries of about two seconds each bound the wait to some twenty seconds. A slow answer
        // can mean the key is sent more than once, so it must be one that does no harm when
        // repeated.
        for (int attempt = 0; attempt < 10; ++attempt) {
            program.send(key);
            auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // This wait also ends when the time is up, which is why `done` is asked again
            // afterwards.
            program.readUntil([&] { return done() || std::chrono::steady_clock::now() > giveUp; });
            if (done()) return true;
        }
        return false;
    }

    TempDirectory directory;
};

TEST_F(WatchPlotPty, ThePlotFollowsTheNewestFileInTheViewShownAndEscEnds) {
    land("A.DAT", 0);
    PtyProgram program(watching());
    // Later steps rely on the first file being shown, so a failure here ends the test and prints
    // the raw output.
    ASSERT_TRUE(awaitShown(program, " A.DAT  05-12-2024 14:07:00")) << program.output;
    EXPECT_TRUE(awaitShown(program, "RADAR/L PLOTTER")) << "the first plot of a file has its captions";
    EXPECT_TRUE(awaitShown(program, "<Press a key or click for options>"));

    land("B.DAT", 1);
    ASSERT_TRUE(awaitShown(program, " B.DAT  05-12-2024 14:08:00")) << program.output;

    // The magnify menu's first item: the plot stays in that view as files land.
    ASSERT_TRUE(sendUntil(program, "x", [&] { return shows(program, "Magnify to 450 Mi. scale"); })) << screen(program);
    program.send("\r");
    // Both the menu and the legend must be gone before the next file lands; otherwise the check on
    // C.DAT could start from the full view.
    ASSERT_TRUE(program.readUntil([&] { return !shows(program, "Magnify to 450") && !shows(program, "LIGHT"); }));
    land("C.DAT", 2);
    ASSERT_TRUE(awaitShown(program, " C.DAT  05-12-2024 14:09:00")) << screen(program);
    EXPECT_FALSE(shows(program, "LIGHT")) << "still the magnified view, without the legend";
    EXPECT_FALSE(shows(program, "RADAR/L PLOTTER"));

    // Main Menu comes back to the watched view; Esc there ends the program.
    ASSERT_TRUE(sendUntil(program, "x", [&] { return shows(program, "Main Menu"); })) << screen(program);
    // Sent once, unlike the keys around it, because the menu is already on the screen.
    program.send("\x1b");
    ASSERT_TRUE(awaitShown(program, "LIGHT")) << "the full view again";
    // Waits for the prompt so that the Esc below is meant for the full view and not for the menu
    // just left.
    ASSERT_TRUE(awaitShown(program, "<Press a key or click for options>"));
    // Searches the raw output for the sequence that leaves the alternate screen, which shows no
    // text to wait for on the replica.
    ASSERT_TRUE(sendUntil(program, "\x1b", [&] { return program.output.find("\x1b[?1049l") != std::string::npos; }))
        << "the terminal given back";
    EXPECT_EQ(program.finish(), 0);
}

// Covers both ends of a watch: starting with no data file is not an error, but losing the
// directory later ends the run with status 1 and a message.
TEST_F(WatchPlotPty, AnEmptyDirectoryIsWaitedForAndItsGoingEndsTheRun) {
    PtyProgram program(watching());
    ASSERT_TRUE(awaitShown(program, "Waiting for a data file (*.DAT) in incoming")) << program.output;
    land("A.DAT", 0);
    ASSERT_TRUE(awaitShown(program, " A.DAT  05-12-2024 14:07:00")) << program.output;
    // A.DAT is already on the screen, so the directory goes while the program is watching and not
    // during its start.
    fs::remove_all(directory.path() / "incoming");
    EXPECT_EQ(program.finish(), 1);
    EXPECT_NE(program.output.find("zepho: incoming: the watched directory is gone"), std::string::npos)
        << program.output;
}

TEST_F(WatchPlotPty, AMissingDirectoryEndsTheRunAtOnce) {
    // SetUp has created the directory, so it has to be removed before the program starts.
    fs::remove_all(directory.path() / "incoming");
    PtyProgram program(watching("--view=2"));
    EXPECT_EQ(program.finish(), 1);
    EXPECT_NE(program.output.find("zepho: incoming: no such directory to watch"), std::string::npos) << program.output;
}

}  // namespace
}  // namespace nimbra::testing
