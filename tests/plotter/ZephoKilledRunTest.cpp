// The real zepho ended from outside: killed at every step of a frame save through the
// file layer's fault hook, and sent ending signals while a program it started runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../common/FileFeatureHelpers.h"
#include "common/FrameCommit.h"
#include "common/FrameImage.h"
#include "machine/DosFiles.h"
#include "support/ParameterFixture.h"
#include "support/ProcessWatch.h"
#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;
using testing::TempDirectory;

const fs::path kSample = fs::path(NIMBRA_SOURCE_DIR) / "sample";
constexpr int kKilled = 128 + SIGKILL;
// Far more file operations than a save takes: a sweep that gets here never ends.
constexpr long kMostOperations = 200;
// What recovers after a kill, in turn: a program started with a script that ends at
// once, or the recovery called here (none).
constexpr const char* kNextPrograms[] = {"zepho", "zeptol", "zepsetup", nullptr};

std::string item(int number) {
    std::string steps;
    for (int i = 1; i < number; ++i) steps += "key Down\n";
    return steps + "key Enter\n";
}

// The plot of STORM1.DAT, then Capture Last Frame as frame One.
const std::string kCaptureFrameOne = "key Enter\n" + item(6) + item(1);

std::vector<std::string> framePlanes(const fs::path& directory) {
    std::vector<std::string> planes;
    for (int plane = 0; plane < 4; ++plane)
        planes.push_back(testing::readFile(directory / planeFileName(frameImageFor('1').baseName, plane)));
    return planes;
}

std::vector<std::string> hiddenNames(const fs::path& directory) {
    std::vector<std::string> hidden;
    for (const std::string& name : testing::directoryNames(directory))
        if (name[0] == '.') hidden.push_back(name);
    return hidden;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

enum class FrameState { old, replaced, mixed };

class ZephoKilled : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }

    // A working directory with the parameters, a data file and an old frame 1 whose
    // planes say which they are.
    static void prepare(const TempDirectory& directory) {
        directory.write("ZEPHO.PRM", testing::ParameterFields().file());
        for (const char* name : {"STORM1.DAT", "ZEPTOL.PRM"}) fs::copy_file(kSample / name, directory.path() / name);
        for (int plane = 0; plane < 4; ++plane)
            directory.write(planeFileName(frameImageFor('1').baseName, plane), "old plane " + std::to_string(plane));
    }
    static std::vector<std::string> oldPlanes() {
        std::vector<std::string> planes;
        for (int plane = 0; plane < 4; ++plane) planes.push_back("old plane " + std::to_string(plane));
        return planes;
    }

    // Captures frame 1 over the old one, the program ended by `signal` after its
    // `operations`-th file operation (never, when none is given).
    static ProgramRunResult capture(const TempDirectory& directory, std::optional<long> operations, int signal) {
        testing::ScopedVariable after("NIMBRA_FAULT_AFTER_FILE_OPS",
                                      operations ? std::optional(std::to_string(*operations)) : std::nullopt);
        testing::ScopedVariable which("NIMBRA_FAULT_SIGNAL", std::to_string(signal));
        return testing::runScripted(zepho(), directory.path(), kCaptureFrameOne, {"STORM1.DAT"});
    }

    // The frame the fault-free capture writes.
    std::vector<std::string> newPlanes() {
        TempDirectory directory;
        prepare(directory);
        capture(directory, std::nullopt, SIGKILL);
        return framePlanes(directory.path());
    }

    static FrameState stateOf(const fs::path& directory, const std::vector<std::string>& replaced) {
        std::vector<std::string> planes = framePlanes(directory);
        if (planes == oldPlanes()) return FrameState::old;
        return planes == replaced ? FrameState::replaced : FrameState::mixed;
    }
};

// Killed (SIGKILL, as a power cut) after each file operation of the save in turn,
// then recovered by the next start of a program or by the recovery itself: the frame
// is the whole old one or the whole new one every time, the old one up to the
// decision and the new one from then on, and no hidden file is left.
TEST_F(ZephoKilled, AtEveryStepOfASaveTheFrameIsTheOldOneOrTheNew) {
    std::vector<std::string> replaced = newPlanes();
    ASSERT_NE(replaced, oldPlanes());
    ASSERT_EQ(replaced[0].size(), 28007u) << "the fault-free capture saved no frame";
    long decided = 0;
    long operations = 1;
    for (;; ++operations) {
        ASSERT_LT(operations, kMostOperations) << "every run was killed";
        SCOPED_TRACE("killed after file operation " + std::to_string(operations));
        TempDirectory directory;
        prepare(directory);
        ProgramRunResult run = capture(directory, operations, SIGKILL);
        if (run.status != kKilled) {
            EXPECT_EQ(stateOf(directory.path(), replaced), FrameState::replaced);
            EXPECT_EQ(joined(hiddenNames(directory.path())), "");
            break;
        }
        if (decided == 0) {
            EXPECT_EQ(stateOf(directory.path(), replaced), FrameState::old) << "before any recovery";
        }

        // The next start of any program of the package recovers, as the recovery called
        // directly does.
        const char* next = kNextPrograms[static_cast<std::size_t>(operations) % std::size(kNextPrograms)];
        if (next != nullptr) {
            ProgramRunResult started = testing::runScripted(testing::builtProgram(next), directory.path(), "");
            EXPECT_NE(started.status, kKilled) << next;
        } else {
            recoverFrameCommits(DosFiles(directory.path()));
        }
        FrameState state = stateOf(directory.path(), replaced);
        EXPECT_NE(state, FrameState::mixed);
        EXPECT_EQ(joined(hiddenNames(directory.path())), "");
        if (state == FrameState::old) {
            EXPECT_EQ(decided, 0) << "the old frame came back after the new one was decided";
        } else if (decided == 0) {
            decided = operations;
        }
    }
    EXPECT_GT(decided, 1) << "no kill left the old frame";
    EXPECT_LT(decided, operations) << "no kill left the new frame";
}

// SIGTERM sent at each step: up to the decision the program ends at once and the old
// frame stays; from the decision on it is held until the planes are in, so the new
// frame is whole with no journal left even before any recovery, and the program
// then ends by the signal.
TEST_F(ZephoKilled, SigtermDuringASaveIsActedOnOnlyOnceThePlanesAreIn) {
    std::vector<std::string> replaced = newPlanes();
    bool sawHeld = false;
    for (long operations = 1;; ++operations) {
        ASSERT_LT(operations, kMostOperations) << "every run was ended";
        SCOPED_TRACE("SIGTERM after file operation " + std::to_string(operations));
        TempDirectory directory;
        prepare(directory);
        ProgramRunResult run = capture(directory, operations, SIGTERM);
        if (run.status != 128 + SIGTERM) break;
        FrameState state = stateOf(directory.path(), replaced);
        ASSERT_NE(state, FrameState::mixed) << "before any recovery";
        if (state == FrameState::replaced) {
            sawHeld = true;
            EXPECT_EQ(joined(hiddenNames(directory.path())), "");
        }
        recoverFrameCommits(DosFiles(directory.path()));
        EXPECT_EQ(stateOf(directory.path(), replaced), state);
        EXPECT_EQ(joined(hiddenNames(directory.path())), "");
    }
    EXPECT_TRUE(sawHeld) << "no SIGTERM came while the planes moved in";
}

// Ending zepho while the user's function runs, by any ending signal or by SIGKILL,
// ends that program and whatever it started, however it started it.
TEST_F(ZephoKilled, AnEndingSignalOrSigkillWhileAProgramRunsEndsEverythingItStarted) {
    for (const testing::SleeperStart& start : testing::kSleeperStarts) {
        for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGKILL}) {
            SCOPED_TRACE(std::string(start.what) + ", " + strsignal(signal));
            TempDirectory directory;
            directory.write("ZEPHO.PRM", testing::ParameterFields().file());
            fs::path pidFile = directory.path() / "sleeper.pid";
            directory.write("USER.BAT", start.script(pidFile) + "echo went on > after\n");
            testing::ScriptedRun run(zepho(), directory.path(), "key Enter\n" + item(8) + "key Esc\n");
            ASSERT_TRUE(testing::awaitProcessId(directory.path() / start.readyFile).has_value()) << "USER.BAT never ran";
            kill(run.process(), signal);
            ProgramRunResult result = run.finish();
            EXPECT_EQ(result.status, 128 + signal) << result.errors;
            EXPECT_TRUE(testing::processesInEnd(directory.path())) << "a process started below outlived the program";
            EXPECT_FALSE(fs::exists(directory.path() / "after")) << "USER.BAT went on after zepho ended";
        }
    }
}

}  // namespace
}  // namespace nimbra
