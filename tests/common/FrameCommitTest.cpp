#include "common/FrameCommit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FileFeatureHelpers.h"
#include "common/FileList.h"
#include "common/FrameImage.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessMachine;
using testing::TempDirectory;

using Files = std::map<std::string, std::string>;

std::string plane(int number) { return planeFileName("3RADAR", number); }
std::string staging(int number) { return "." + plane(number) + ".new"; }
std::string backup(int number) { return "." + plane(number) + ".old"; }
std::string oldPlane(int number) { return "old " + std::to_string(number); }
std::string newPlane(int number) { return "new " + std::to_string(number); }

// The journal a save of frame 3 writes: the decision to move its four staged planes in.
const std::string kJournal =
    "frame commit\n"
    ".3RADAR0.IMG.new/3RADAR0.IMG\n.3RADAR1.IMG.new/3RADAR1.IMG\n"
    ".3RADAR2.IMG.new/3RADAR2.IMG\n.3RADAR3.IMG.new/3RADAR3.IMG\n"
    "end\n";

// Frame 3's planes `from` to 3 with the text `content` gives them, under the names `name` gives.
void addPlanes(Files& files, std::string (*name)(int), std::string (*content)(int), int from = 0, int to = 3) {
    for (int number = from; number <= to; ++number) files[name(number)] = content(number);
}

enum class Frame { old, replaced, none };

Frame frameOf(const fs::path& directory) {
    Files found;
    for (const std::string& name : testing::directoryNames(directory))
        if (name.find("RADAR") != std::string::npos && name[0] != '.') found[name] = testing::readFile(directory / name);
    Files old, replaced;
    addPlanes(old, plane, oldPlane);
    addPlanes(replaced, plane, newPlane);
    if (found.empty()) return Frame::none;
    EXPECT_TRUE(found == old || found == replaced) << "a mixed frame";
    return found == old ? Frame::old : Frame::replaced;
}

std::vector<std::string> hiddenNames(const fs::path& directory) {
    std::vector<std::string> hidden;
    for (const std::string& name : testing::directoryNames(directory))
        if (name[0] == '.') hidden.push_back(name);
    return hidden;
}

// Hidden files that only look like those of a save: any other first character, case,
// frame or plane digit, or suffix. Recovery never touches them.
const std::vector<std::string> kUsersHiddenFiles = {
    ".profile",          ".NOTES.IMG.new",         ".3RADAR7.IMG.new",       ".NOTES.commit",    ".3RADAR.old",
    ".ARADAR0.IMG.new", ".3radar0.img.new",       ".~RADAR1.IMG.old",       ".0RADAR0.IMG.new", ".3radar.commit",
    ".3RADAR2.IMG.old", "..3RADAR0.IMG.new.tmpX", ".3RADAR0.IMG.new.tmp", ".0RADAR.commit",   ".3RADAR.commit.TMP",
};

struct RecoveryCase {
    const char* what;
    Files files;
    Frame expected;
};

std::vector<RecoveryCase> recoveryCases() {
    std::vector<RecoveryCase> cases;
    auto add = [&cases](const char* what, Frame expected, auto&& build) {
        Files files;
        build(files);
        cases.push_back({what, files, expected});
    };
    add("staged, not decided", Frame::old, [](Files& f) {
        addPlanes(f, plane, oldPlane);
        addPlanes(f, staging, newPlane, 0, 2);
    });
    add("journal still being written", Frame::old, [](Files& f) {
        addPlanes(f, plane, oldPlane);
        addPlanes(f, staging, newPlane);
        f[".3RADAR.commit.tmp"] = kJournal.substr(0, 30);
    });
    add("decided, nothing moved yet", Frame::replaced, [](Files& f) {
        addPlanes(f, plane, oldPlane);
        addPlanes(f, staging, newPlane);
        f[".3RADAR.commit"] = kJournal;
    });
    add("decided, two planes moved", Frame::replaced, [](Files& f) {
        addPlanes(f, plane, newPlane, 0, 1);
        addPlanes(f, plane, oldPlane, 2, 3);
        addPlanes(f, staging, newPlane, 2, 3);
        f[".3RADAR.commit"] = kJournal;
    });
    add("decided, all moved, journal left", Frame::replaced, [](Files& f) {
        addPlanes(f, plane, newPlane);
        f[".3RADAR.commit"] = kJournal;
    });
    add("decided over no frame, one plane moved", Frame::replaced, [](Files& f) {
        f[plane(0)] = newPlane(0);
        addPlanes(f, staging, newPlane, 1, 3);
        f[".3RADAR.commit"] = kJournal;
    });
    add("not decided over no frame", Frame::none, [](Files& f) { addPlanes(f, staging, newPlane); });
    // Hidden files of the user's that look like a save's are no part of it.
    add("a backup named like a plane's beside an undecided save", Frame::old, [](Files& f) {
        addPlanes(f, plane, oldPlane);
        addPlanes(f, staging, newPlane, 1, 2);
        f[backup(0)] = "the user's";
    });
    return cases;
}

// Whatever a killed save left, recovery gives the whole old frame or the whole new one
// and removes every hidden file of the frames, and only those.
TEST(FrameCommit, RecoveryLeavesTheOldFrameOrTheNewAndNoHiddenFiles) {
    for (const RecoveryCase& c : recoveryCases()) {
        SCOPED_TRACE(c.what);
        TempDirectory directory;
        for (const auto& [name, content] : c.files) directory.write(name, content);
        std::vector<std::string> own = kUsersHiddenFiles;
        if (c.files.count(backup(0)) != 0) own.push_back(backup(0));
        for (const std::string& name : own) directory.write(name, "keep");
        recoverFrameCommits(DosFiles(directory.path()));
        EXPECT_EQ(frameOf(directory.path()), c.expected);
        std::sort(own.begin(), own.end());
        EXPECT_EQ(hiddenNames(directory.path()), own) << "hidden files not of a save stay, those of a save go";
        for (const std::string& name : own) EXPECT_EQ(directory.read(name), "keep") << name;
    }
}

// A decided save of a frame whose planes are on disk in another case moves the new
// planes over those files, not beside them.
TEST(FrameCommit, RecoveryMovesPlanesOverTheNamesTheJournalGives) {
    TempDirectory directory;
    directory.write("3radar1.img", oldPlane(1));
    directory.write(staging(1), newPlane(1));
    directory.write(staging(0), newPlane(0));
    directory.write(".3RADAR.commit", "frame commit\n.3RADAR0.IMG.new/3RADAR0.IMG\n.3RADAR1.IMG.new/3radar1.img\nend\n");
    recoverFrameCommits(DosFiles(directory.path()));
    EXPECT_EQ(testing::directoryNames(directory.path()), (std::vector<std::string>{"3RADAR0.IMG", "3radar1.img"}));
    EXPECT_EQ(directory.read("3radar1.img"), newPlane(1));
}

// A journal that would move a plane over any other file is not taken as one: it is
// left as it is, and the staging of the frame goes as that of an undecided save.
TEST(FrameCommit, RecoveryNeverMovesAPlaneOverAnotherFile) {
    TempDirectory directory;
    directory.write("ZEPHO.PRM", "parameters");
    directory.write(staging(0), newPlane(0));
    directory.write(".3RADAR.commit", "frame commit\n.3RADAR0.IMG.new/ZEPHO.PRM\nend\n");
    recoverFrameCommits(DosFiles(directory.path()));
    EXPECT_EQ(testing::directoryNames(directory.path()), (std::vector<std::string>{".3RADAR.commit", "ZEPHO.PRM"}));
    EXPECT_EQ(directory.read("ZEPHO.PRM"), "parameters");
}

// Only a journal that a save of its own frame could have written is acted on; every
// other one is left alone with the files it names, and the frame stays as it was.
TEST(FrameCommit, RecoveryTakesOnlyJournalsASaveCouldHaveWritten) {
    const std::string moves = kJournal.substr(std::string("frame commit\n").size());
    const struct {
        const char* what;
        std::string journal;
    } cases[] = {
        {"the moves of another frame", "frame commit\n.5RADAR0.IMG.new/5RADAR0.IMG\n.5RADAR1.IMG.new/5RADAR1.IMG\nend\n"},
        {"a target in a spelling no file has", "frame commit\n.3RADAR0.IMG.new/3radar0.img\n.3RADAR1.IMG.new/3RADAR1.IMG\nend\n"},
        {"planes out of their order", "frame commit\n.3RADAR1.IMG.new/3RADAR1.IMG\n.3RADAR0.IMG.new/3RADAR0.IMG\nend\n"},
        {"three planes", kJournal.substr(0, kJournal.size() - 33) + "end\n"},
        {"a plane twice", "frame commit\n.3RADAR0.IMG.new/3RADAR0.IMG\n.3RADAR0.IMG.new/3RADAR0.IMG\nend\n"},
        {"no end", kJournal.substr(0, kJournal.size() - 4)},
        {"more after its end", kJournal + "x"},
        {"no line end after its end", kJournal.substr(0, kJournal.size() - 1)},
        {"another header", "frame commits\n" + moves},
        {"a blank line", "frame commit\n\n" + moves},
        {"larger than any journal", kJournal + std::string(600, '\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory directory;
        Files files;
        addPlanes(files, plane, oldPlane);
        addPlanes(files, staging, newPlane);
        files[".5RADAR0.IMG.new"] = "frame 5's staging";
        files[".3RADAR.commit"] = c.journal;
        for (const auto& [name, content] : files) directory.write(name, content);
        recoverFrameCommits(DosFiles(directory.path()));
        EXPECT_EQ(frameOf(directory.path()), Frame::old);
        EXPECT_EQ(directory.read(".3RADAR.commit"), c.journal);
        EXPECT_FALSE(fs::exists(directory.path() / "3radar0.img")) << "a second spelling of a plane";
        EXPECT_FALSE(fs::exists(directory.path() / "5RADAR0.IMG"));
        EXPECT_EQ(hiddenNames(directory.path()), std::vector<std::string>{".3RADAR.commit"});
    }
}

// A journal of many gigabytes (sparse, so it costs no disk) is refused at once without
// being read: recovery and every program start as if it were not there.
TEST(FrameCommit, AHugeJournalIsRefusedWithoutReadingIt) {
    TempDirectory directory;
    fs::path journal = directory.write(".3RADAR.commit", kJournal);
    std::error_code error;
    fs::resize_file(journal, std::uintmax_t{40} << 30, error);
    if (error) GTEST_SKIP() << "this file system cannot hold a sparse file of 40 GiB: " << error.message();
    directory.write(plane(0), oldPlane(0));
    directory.write(staging(0), newPlane(0));
    recoverFrameCommits(DosFiles(directory.path()));
    EXPECT_EQ(directory.read(plane(0)), oldPlane(0));
    EXPECT_EQ(fs::file_size(journal), std::uintmax_t{40} << 30);
    EXPECT_EQ(hiddenNames(directory.path()), std::vector<std::string>{".3RADAR.commit"});
}

// While another program holds the frames (its save is under way), nothing it staged is
// touched.
TEST(FrameCommit, RecoveryLeavesAnotherProgramsSaveAlone) {
    TempDirectory directory;
    directory.write(staging(0), newPlane(0));
    int held = open(directory.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    recoverFrameCommits(DosFiles(directory.path()));
    EXPECT_EQ(hiddenNames(directory.path()), (std::vector<std::string>{staging(0)}));
    close(held);
    recoverFrameCommits(DosFiles(directory.path()));
    EXPECT_EQ(hiddenNames(directory.path()), std::vector<std::string>{});
}

// Frame 3 decided but not moved in, frame 5 staged but not decided.
void leaveUnfinishedSaves(const TempDirectory& directory) {
    Files files;
    addPlanes(files, plane, oldPlane);
    addPlanes(files, staging, newPlane);
    files[".3RADAR.commit"] = kJournal;
    files[".5RADAR0.IMG.new"] = "staged";
    for (const auto& [name, content] : files) directory.write(name, content);
}

// Every list of frames settles unfinished saves first, and shows no hidden name.
TEST(FrameCommit, ListsSettleUnfinishedSavesAndShowNoHiddenName) {
    const FileListRule rules[] = {frameRule(), textFileRule("IMG"), textFileRule("NEW")};
    for (const FileListRule& rule : rules) {
        SCOPED_TRACE(rule.pattern);
        HeadlessMachine headless;
        ProgramState state{headless.machine()};
        testing::useTestParameters(state);
        leaveUnfinishedSaves(headless.directory());
        FileList list;
        buildFileList(state, rule, list);
        for (int i = 1; i <= list.count; ++i) EXPECT_EQ(list.entry(i).fileName.find('.'), list.entry(i).fileName.rfind('.'));
        EXPECT_EQ(frameOf(headless.directory().path()), Frame::replaced);
        EXPECT_EQ(hiddenNames(headless.directory().path()), std::vector<std::string>{});
    }
    HeadlessMachine headless;
    ProgramState state{headless.machine()};
    leaveUnfinishedSaves(headless.directory());
    FrameDateTable dates;
    fillFrameDates(state, dates);
    EXPECT_FALSE(dates[3].empty());
    EXPECT_TRUE(dates[5].empty());
    EXPECT_EQ(hiddenNames(headless.directory().path()), std::vector<std::string>{});
}

// A load of a frame whose save was decided but not finished shows the new frame.
TEST(FrameCommit, ALoadShowsTheDecidedFrame) {
    HeadlessMachine saver;
    Machine& machine = saver.machine();
    for (int x = 0; x < kGraphicsWidth; ++x) machine.graphics.line(x, 0, x, kGraphicsHeight - 1, x % 16);
    ASSERT_TRUE(transferFrameImage(machine, "3RADAR", kFrameGraphicsMode, FrameDirection::save));
    std::vector<std::uint8_t> saved = machine.graphics.pixels();

    HeadlessMachine loader;
    Files files;
    addPlanes(files, plane, oldPlane);
    for (int number = 0; number <= 3; ++number) files[staging(number)] = saver.directory().read(plane(number));
    files[".3RADAR.commit"] = kJournal;
    for (const auto& [name, content] : files) loader.directory().write(name, content);
    transferFrameImage(loader.machine(), "3RADAR", kFrameGraphicsMode, FrameDirection::load);
    EXPECT_TRUE(loader.machine().graphics.pixels() == saved);
    EXPECT_EQ(hiddenNames(loader.directory().path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace nimbra
