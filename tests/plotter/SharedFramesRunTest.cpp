// The frames of one working directory used by the real programs at once: zepho saving
// a frame, stopped through the file layer's fault hook after each step of its save,
// while zeptol deletes that frame or another zepho replays it; a reader in a directory
// it may not write; a hidden journal far larger than any real one.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../common/FileFeatureHelpers.h"
#include "common/FrameImage.h"
#include "host/PngReader.h"
#include "machine/Machine.h"
#include "machine/StandardColours.h"
#include "plotter/SilentDisplay.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;
using testing::ScriptedRun;
using testing::TempDirectory;

const fs::path kSample = fs::path(NIMBRA_SOURCE_DIR) / "sample";
// Far more file operations than a save takes: a sweep that gets here never ends.
constexpr long kMostOperations = 200;

std::string item(int number) {
    std::string steps;
    for (int i = 1; i < number; ++i) steps += "key Down\n";
    return steps + "key Enter\n";
}

// zepho with STORM1.DAT: the plot, then Capture Last Frame as frame One.
const std::string kCaptureFrameOne = "key Enter\n" + item(6) + item(1);
// zeptol: Delete files, the extension IMG, the entry 1RADAR?.IMG; then whatever
// follows (a notice or the main menu) is left.
const std::string kDeleteFrameOne = "key Enter\n" + item(1) + item(1) + item(1) + "snap after\nkey Esc\nkey Esc\n";
// zepho: Frame Replay from frame 1 to frame 1, the frame snapshotted as its delay begins.
const std::string kReplayFrameOne = "key Enter\n" + item(5) + "snapwaits on\nkey Enter\nkey Enter\nsnapwaits off\nkey Esc\n";

std::string planeName(int plane) { return planeFileName("1RADAR", plane); }
std::string oldPlane(int plane) { return "old plane " + std::to_string(plane); }

// A working directory with the parameters, a data file, the utility's settings (IMG
// first) and an old frame 1 whose planes say which they are.
void prepare(const TempDirectory& directory) {
    directory.write("ZEPHO.PRM", testing::ParameterFields().file());
    directory.write("ZEPTOL.PRM", "IMGDATTXTDOCBAK\r\n");
    fs::copy_file(kSample / "STORM1.DAT", directory.path() / "STORM1.DAT");
    for (int plane = 0; plane < 4; ++plane) directory.write(planeName(plane), oldPlane(plane));
}

std::vector<std::string> framePlanes(const fs::path& directory) {
    std::vector<std::string> planes;
    for (int plane = 0; plane < 4; ++plane) planes.push_back(testing::readFile(directory / planeName(plane)));
    return planes;
}

enum class FrameState { old, replaced, none, mixed };

FrameState stateOf(const fs::path& directory, const std::vector<std::string>& replaced) {
    std::vector<std::string> planes = framePlanes(directory);
    if (planes == std::vector<std::string>(4)) return FrameState::none;
    if (planes == replaced) return FrameState::replaced;
    bool old = true;
    for (int plane = 0; plane < 4; ++plane) old = old && planes[static_cast<std::size_t>(plane)] == oldPlane(plane);
    return old ? FrameState::old : FrameState::mixed;
}

std::vector<std::string> hiddenNames(const fs::path& directory) {
    std::vector<std::string> hidden;
    for (const std::string& name : testing::directoryNames(directory))
        if (name[0] == '.') hidden.push_back(name);
    return hidden;
}

// The state letter of a process ('T' stopped, 'Z' ended); '?' once it is gone.
char processState(pid_t pid) {
    std::string stat = testing::readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() ? stat[name + 2] : '?';
}

// True once the process has stopped; false when it ended first.
bool awaitStop(pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        char state = processState(pid);
        if (state == 'T') return true;
        if (state == 'Z' || state == '?') return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// A decided save whose planes are still moving in: the journal is there and a staged
// plane is not yet in place.
bool movingIn(const fs::path& directory) {
    bool staged = false;
    for (int plane = 0; plane < 4; ++plane) staged = staged || fs::exists(directory / ("." + planeName(plane) + ".new"));
    return staged && fs::exists(directory / ".1RADAR.commit");
}

// The pixels frame 1 of `directory` gives on a cleared screen, in the standard colours.
std::vector<Rgb> loadedFrame(const fs::path& directory) {
    SilentDisplay display;
    Machine machine(display, directory, {1988, 3, 5}, {14, 7, 0, 0});
    transferFrameImage(machine, "1RADAR", kFrameGraphicsMode, FrameDirection::load);
    std::vector<Rgb> pixels;
    for (std::uint8_t colour : machine.graphics.pixels()) pixels.push_back(kStandardPalette[colour]);
    return pixels;
}

class SharedFrames : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"zepho", "zeptol", "zepsetup"})
            if (!fs::exists(testing::builtProgram(program))) GTEST_SKIP() << program << " is not built";
        prepare(reference_);
        ProgramRunResult captured = testing::runScripted(zepho(), reference_.path(), kCaptureFrameOne, {"STORM1.DAT"});
        ASSERT_EQ(captured.status, 3) << captured.errors;
        replaced_ = framePlanes(reference_.path());
        ASSERT_EQ(replaced_[0].size(), 28007u) << "the capture saved no frame";
        newPicture_ = loadedFrame(reference_.path());
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    static fs::path zeptol() { return testing::builtProgram("zeptol"); }

    // zepho capturing frame 1, stopped right after its `operations`-th file operation.
    static std::unique_ptr<ScriptedRun> startSave(const TempDirectory& directory, long operations) {
        testing::ScopedVariable after("NIMBRA_FAULT_AFTER_FILE_OPS", std::to_string(operations));
        testing::ScopedVariable which("NIMBRA_FAULT_SIGNAL", std::to_string(SIGSTOP));
        return std::make_unique<ScriptedRun>(zepho(), directory.path(), kCaptureFrameOne,
                                             std::vector<std::string>{"STORM1.DAT"});
    }

    // What a replay showed of frame 1: nothing, the whole old frame (its planes have
    // no marker, so it is black), the whole new one, or something else.
    FrameState shownByReplay(const ProgramRunResult& replay) const {
        fs::path picture = replay.snapshots / "wait-1.png";
        if (!fs::exists(picture)) return FrameState::none;
        std::optional<PngImage> shown = readPng(picture.string());
        if (!shown) return FrameState::mixed;
        if (shown->pixels == newPicture_) return FrameState::replaced;
        return shown->pixels == std::vector<Rgb>(newPicture_.size(), kStandardPalette[0]) ? FrameState::old
                                                                                         : FrameState::mixed;
    }

    TempDirectory reference_;
    std::vector<std::string> replaced_;
    std::vector<Rgb> newPicture_;
};

// zeptol deleting frame 1 while zepho saves it, zepho stopped after each step of its
// save in turn: the delete waits for the save or keeps the frame, and the frame is the
// whole new one or none. Once, zeptol runs whole while the save stands still with its
// planes moving in: it keeps the frame and says that it is in use.
TEST_F(SharedFrames, ADeleteAndASaveExcludeEachOther) {
    bool sawKept = false;
    for (long operations = 1;; ++operations) {
        ASSERT_LT(operations, kMostOperations) << "every save was stopped";
        SCOPED_TRACE("stopped after file operation " + std::to_string(operations));
        TempDirectory directory;
        prepare(directory);
        std::unique_ptr<ScriptedRun> saver = startSave(directory, operations);
        if (!awaitStop(saver->process())) {
            EXPECT_EQ(saver->finish().status, 3);
            EXPECT_EQ(stateOf(directory.path(), replaced_), FrameState::replaced);
            break;
        }
        if (!sawKept && movingIn(directory.path())) {
            sawKept = true;
            ProgramRunResult deleted = testing::runScripted(zeptol(), directory.path(), kDeleteFrameOne);
            EXPECT_EQ(testing::cellsOf(testing::snapshotRow(deleted.snapshots, "after", 18), 19, 13), "It Is In Use.");
            EXPECT_EQ(testing::cellsOf(testing::snapshotRow(deleted.snapshots, "after", 19), 19, 33),
                      "Nothing Of The Frame Was Deleted.");
            kill(saver->process(), SIGCONT);
            saver->finish();
            EXPECT_EQ(stateOf(directory.path(), replaced_), FrameState::replaced);
            continue;
        }
        ScriptedRun deleter(zeptol(), directory.path(), kDeleteFrameOne);
        kill(saver->process(), SIGCONT);
        EXPECT_EQ(saver->finish().status, 3);
        deleter.finish();
        FrameState state = stateOf(directory.path(), replaced_);
        EXPECT_TRUE(state == FrameState::replaced || state == FrameState::none) << static_cast<int>(state);
        EXPECT_EQ(hiddenNames(directory.path()), std::vector<std::string>{});
    }
    EXPECT_TRUE(sawKept) << "no stop came while the planes moved in";
}

// A replay of frame 1 while zepho saves it, stopped after each step of its save in
// turn: the replay shows the whole old frame, the whole new one, or nothing of it,
// never a mix. Once, the replay runs whole while the save stands still with its planes
// moving in: it shows nothing of the frame.
TEST_F(SharedFrames, AReplayNeverShowsAFrameWhoseSaveIsUnderWay) {
    bool sawWithheld = false;
    for (long operations = 1;; ++operations) {
        ASSERT_LT(operations, kMostOperations) << "every save was stopped";
        SCOPED_TRACE("stopped after file operation " + std::to_string(operations));
        TempDirectory directory;
        prepare(directory);
        std::unique_ptr<ScriptedRun> saver = startSave(directory, operations);
        if (!awaitStop(saver->process())) {
            saver->finish();
            break;
        }
        if (!sawWithheld && movingIn(directory.path())) {
            sawWithheld = true;
            ProgramRunResult replay = testing::runScripted(zepho(), directory.path(), kReplayFrameOne);
            EXPECT_EQ(shownByReplay(replay), FrameState::none);
            kill(saver->process(), SIGCONT);
            saver->finish();
            continue;
        }
        ScriptedRun replayer(zepho(), directory.path(), kReplayFrameOne);
        kill(saver->process(), SIGCONT);
        saver->finish();
        FrameState shown = shownByReplay(replayer.finish());
        EXPECT_NE(shown, FrameState::mixed);
    }
    EXPECT_TRUE(sawWithheld) << "no stop came while the planes moved in";
}

// A decided save left half moved in: as a user who may not write the directory, so
// that the save cannot be finished, the replay shows nothing of the frame and changes
// nothing; as root, who may, the save is finished and the whole new frame shown.
TEST_F(SharedFrames, AReplayInADirectoryClosedToWritingShowsNoMixedFrame) {
    if (geteuid() != 0) GTEST_SKIP() << "a directory this user may not write, holding files, takes root to make";
    for (bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "as root" : "as an ordinary user");
        TempDirectory directory;
        prepare(directory);
        const std::string journal = "frame commit\n.1RADAR0.IMG.new/1RADAR0.IMG\n.1RADAR1.IMG.new/1RADAR1.IMG\n"
                                    ".1RADAR2.IMG.new/1RADAR2.IMG\n.1RADAR3.IMG.new/1RADAR3.IMG\nend\n";
        for (int plane = 0; plane < 4; ++plane)
            directory.write(plane < 2 ? planeName(plane) : "." + planeName(plane) + ".new",
                            replaced_[static_cast<std::size_t>(plane)]);
        directory.write(".1RADAR.commit", journal);
        fs::permissions(directory.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(directory.path() / "snapshots");
        fs::permissions(directory.path() / "snapshots", fs::perms::all);
        std::vector<std::string> before = testing::directoryNames(directory.path());
        std::optional<ProgramRunResult> replay;
        if (asRoot) {
            replay = testing::runScripted(zepho(), directory.path(), kReplayFrameOne);
        } else {
            std::optional<bool> ran = testing::runUnprivileged([&] {
                return testing::runScripted(zepho(), directory.path(), kReplayFrameOne).status == 0;
            });
            ASSERT_TRUE(ran.has_value()) << "no ordinary user could be had";
            EXPECT_TRUE(*ran);
            replay = ProgramRunResult{0, directory.path() / "snapshots", "", "", ""};
        }
        if (asRoot) {
            EXPECT_EQ(shownByReplay(*replay), FrameState::replaced);
            EXPECT_EQ(stateOf(directory.path(), replaced_), FrameState::replaced);
            EXPECT_EQ(hiddenNames(directory.path()), std::vector<std::string>{});
        } else {
            EXPECT_EQ(shownByReplay(*replay), FrameState::none);
            EXPECT_EQ(testing::directoryNames(directory.path()), before);
        }
    }
}

// A hidden journal of 40 GiB (sparse) is no journal: every program starts and zepho
// makes its GIF, and the file is left as it is.
TEST_F(SharedFrames, AHugeJournalStopsNoProgram) {
    TempDirectory directory;
    prepare(directory);
    for (int plane = 0; plane < 4; ++plane) directory.write(planeName(plane), replaced_[static_cast<std::size_t>(plane)]);
    fs::path journal = directory.write(".1RADAR.commit", "frame commit\n");
    std::error_code error;
    fs::resize_file(journal, std::uintmax_t{40} << 30, error);
    if (error) GTEST_SKIP() << "this file system cannot hold a sparse file of 40 GiB: " << error.message();
    for (const char* program : {"zepho", "zeptol", "zepsetup"}) {
        ProgramRunResult started = testing::runScripted(testing::builtProgram(program), directory.path(), "");
        EXPECT_EQ(started.status, 3) << program << ": " << started.errors;  // the script ended at the first screen
    }
    ProgramRunResult gif = testing::runPlain(zepho(), directory.path(), {"--gif=frames.gif"});
    EXPECT_EQ(gif.status, 0) << gif.errors;
    EXPECT_TRUE(fs::exists(directory.path() / "frames.gif"));
    EXPECT_EQ(fs::file_size(journal), std::uintmax_t{40} << 30);
}

}  // namespace
}  // namespace nimbra
