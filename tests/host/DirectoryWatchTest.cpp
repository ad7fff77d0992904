// Files landing in a watched directory, by notifications and by polling.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/DirectoryWatch.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;

// Each TEST_P below runs once for each of these. A method added here needs its own name in nameOf,
// which calls everything but polling "notifications".
constexpr WatchMethod kMethods[] = {WatchMethod::notifications, WatchMethod::polling};

// Ends up in the test names, where GoogleTest wants distinct names of letters, digits and
// underscores.
std::string nameOf(WatchMethod method) { return method == WatchMethod::polling ? "polling" : "notifications"; }

// GoogleTest makes a new fixture for each test, so each starts with its own empty "incoming". The
// watched directory lies inside the temporary one so that files can be prepared beside it and it
// can itself be removed or renamed.
class DirectoryWatchTest : public ::testing::TestWithParam<WatchMethod> {
protected:
    // Members are constructed before this body runs, so top already has its path although it is
    // declared at the end of the class.
    DirectoryWatchTest() { fs::create_directories(watched()); }

    fs::path watched() const { return top.path() / "incoming"; }
    // A file made outside the watched directory, on the same file system, to move in.
    fs::path outside(const std::string& name, const std::string& bytes) const { return top.write(name, bytes); }

    // What has landed, seen as the watch sees it: polling counts a file once two looks
    // in a row find it unchanged, so it looks twice.
    DirectoryChanges look(DirectoryWatch& watch) const {
        DirectoryChanges changes = watch.takeChanges();
        if (watch.method() == WatchMethod::polling && !changes.directoryGone) {
            DirectoryChanges second = watch.takeChanges();
            changes.landed.insert(changes.landed.end(), second.landed.begin(), second.landed.end());
            // Assigning loses nothing, since this branch is entered only while the first look's
            // flag is false.
            changes.directoryGone = second.directoryGone;
        }
        return changes;
    }

    testing::TempDirectory top;
};

TEST_P(DirectoryWatchTest, AFileMovedInOrWrittenAndClosedLandsOnceAndTheOthersDoNot) {
    top.write("incoming/OLD.DAT", "there before the watch");
    DirectoryWatch watch(watched(), GetParam());
    ASSERT_FALSE(watch.failed());
    EXPECT_EQ(watch.method(), GetParam());
    // Only the notification watch has a descriptor to wait on; the polling one gives a negative
    // number.
    EXPECT_EQ(watch.descriptor() >= 0, GetParam() == WatchMethod::notifications);
    EXPECT_EQ(look(watch).landed, std::vector<std::string>{}) << "files there at the start do not count";

    // A rename puts the finished file in place in one step, with no write or close in the watched
    // directory, so the move itself has to be noticed.
    fs::rename(outside("MOVED.DAT", "1234567"), watched() / "MOVED.DAT");
    EXPECT_EQ(look(watch).landed, std::vector<std::string>{"MOVED.DAT"});

    // Two writes before one look must still give the name once. The directory's name ends like a
    // data file's, so the name cannot be what keeps it out.
    top.write("incoming/WRITTEN.DAT", "1");
    top.write("incoming/WRITTEN.DAT", "12");
    fs::create_directory(watched() / "FOLDER.DAT");
    DirectoryChanges changes = look(watch);
    EXPECT_EQ(changes.landed, std::vector<std::string>{"WRITTEN.DAT"}) << "once, and no directory";
    EXPECT_FALSE(changes.directoryGone);
    EXPECT_EQ(look(watch).landed, std::vector<std::string>{}) << "nothing new";
}

TEST_P(DirectoryWatchTest, TheDirectoryRemovedOrMovedAwayIsGone) {
    for (bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "moved away");
        // The pass before took the directory away, so it is made anew; on the first pass it is
        // already there, which create_directories accepts.
        fs::create_directories(watched());
        DirectoryWatch watch(watched(), GetParam());
        ASSERT_FALSE(watch.failed());
        if (removed)
            fs::remove(watched());
        else
            fs::rename(watched(), top.path() / "elsewhere");
        EXPECT_TRUE(look(watch).directoryGone);
        fs::remove_all(top.path() / "elsewhere");
    }
}

// A watch that cannot start is still constructed and says so through failed(), with either method.
TEST_P(DirectoryWatchTest, AMissingDirectoryOrAFileCannotBeWatched) {
    EXPECT_TRUE(DirectoryWatch(top.path() / "missing", GetParam()).failed());
    EXPECT_TRUE(DirectoryWatch(top.write("plain", "x"), GetParam()).failed());
}

INSTANTIATE_TEST_SUITE_P(Methods, DirectoryWatchTest, ::testing::ValuesIn(kMethods),
                         [](const ::testing::TestParamInfo<WatchMethod>& info) { return nameOf(info.param); });

TEST(DirectoryWatch, AFileStillBeingWrittenLandsOnlyWhenItIsClosed) {
    testing::TempDirectory directory;
    DirectoryWatch watch(directory.path());
    // No method was asked for, so the watch chose one. The test is about closing a file, which
    // takes notifications; if it polls instead, the test stops and shows the reason.
    ASSERT_EQ(watch.method(), WatchMethod::notifications) << watch.pollingReason();
    // Opened and written directly, so that one descriptor stays open across both looks.
    int file = open((directory.path() / "SLOW.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "1234567,", 8), 8);
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{});
    ASSERT_EQ(write(file, "7654321", 7), 7);
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{});
    close(file);
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{"SLOW.DAT"});
}

// When the inotify queue is full, the kernel drops further events, and their names with them. The
// watch has to make up for that by reporting every file in the directory.
TEST(DirectoryWatch, WhenTheSystemLosesNotificationsEveryFileCounts) {
    // The "0" in front lets an empty text read as 0, where std::stol would throw; "16384" becomes
    // "016384", still 16384 in base 10. Large queues are skipped because the test makes ten files
    // more than the queue holds.
    long queued = std::stol("0" + testing::readFile("/proc/sys/fs/inotify/max_queued_events"));
    if (queued <= 0 || queued > 100000) GTEST_SKIP() << "the notification queue holds " << queued;
    testing::TempDirectory directory;
    DirectoryWatch watch(directory.path());
    ASSERT_EQ(watch.method(), WatchMethod::notifications) << watch.pollingReason();
    // More closes than the queue holds, none read meanwhile.
    std::size_t files = static_cast<std::size_t>(queued) + 10;
    for (std::size_t i = 0; i < files; ++i) directory.write("F" + std::to_string(i) + ".DAT", "");
    DirectoryChanges changes = watch.takeChanges();
    // A file may be reported more than once, which is allowed here, so repeats are dropped before
    // counting. std::unique removes only neighbours, hence the sort.
    std::sort(changes.landed.begin(), changes.landed.end());
    changes.landed.erase(std::unique(changes.landed.begin(), changes.landed.end()), changes.landed.end());
    EXPECT_EQ(changes.landed.size(), files);
    EXPECT_FALSE(changes.directoryGone);
}

// Calls takeChanges() directly, one look at a time, because the number of looks is what matters.
// The file has 8 bytes at the first look, then 15 at the second and third, so it lands at the
// third.
TEST(DirectoryWatch, PollingCountsAFileOnlyOnceItStaysTheSameFromOneLookToTheNext) {
    testing::TempDirectory directory;
    DirectoryWatch watch(directory.path(), WatchMethod::polling);
    EXPECT_EQ(watch.pollingReason(), "asked to");
    directory.write("GROWING.DAT", "1234567,");
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{}) << "seen once";
    directory.write("GROWING.DAT", "1234567,7654321");
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{}) << "changed since";
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{"GROWING.DAT"}) << "the same twice";
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{}) << "counted once";
    directory.write("GROWING.DAT", "1234567,7654321,1111111");
    // This look only meets the new size of 23 bytes; the next one finds it unchanged.
    watch.takeChanges();
    EXPECT_EQ(watch.takeChanges().landed, std::vector<std::string>{"GROWING.DAT"}) << "rewritten, it counts again";
}

}  // namespace
}  // namespace nimbra
