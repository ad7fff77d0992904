/*
 * Runs the setup program's back-up of old files on real files in a temporary directory. The table
 * cases write a set of files, call backUpOldFiles once and compare the names and contents left.
 * Separate tests cover a copy that must fail, the memory a large copy takes, and the removal of
 * temporaries left by ended processes.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SetupTesting.h"
#include "machine/DosFiles.h"
#include "setup/BackUp.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

using Files = std::map<std::string, std::string>;  // name on disk, content

struct BackUpCase {
    std::string name;
    Files before;
    Files after;
};

void PrintTo(const BackUpCase& entry, std::ostream* out) { *out << entry.name; }

Files filesIn(const std::filesystem::path& directory) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name != "events.log") files[name] = testing::readFile(entry.path());
    }
    return files;
}

class BackUpTest : public ::testing::TestWithParam<BackUpCase> {};

TEST_P(BackUpTest, KeepsTheOldFiles) {
    const BackUpCase& entry = GetParam();
    HeadlessMachine headless;
    for (const auto& [name, content] : entry.before) headless.directory().write(name, content);
    // Text in other colours makes the clearing visible: row 1 must end blank, and its attribute
    // 07, background 0 and foreground 7, must come from the colours set just before the call.
    headless.machine().setColours(14, 1);
    headless.machine().print("shell output");
    headless.machine().setColours(7, 0);
    backUpOldFiles(headless.machine());
    EXPECT_EQ(filesIn(headless.directory().path()), entry.after);
    EXPECT_EQ(headless.textRow(1), std::string(80, ' ')) << "the screen is cleared";
    EXPECT_EQ(headless.attributeRow(1).substr(0, 2), "07");
}

// The data file is renamed only while ZEPHODAT.OLD is absent, so an earlier back-up survives; the
// parameter file is copied over ZEPHOPRM.OLD and stays in place. Names match in any case:
// zephoprm.old takes the new content under its own spelling, while a new back-up is named in
// capitals.
INSTANTIATE_TEST_SUITE_P(
    Directories, BackUpTest,
    ::testing::Values(
        BackUpCase{"nothing", {}, {}},
        BackUpCase{"data renamed", {{"ZEPHO.DAT", "data"}}, {{"ZEPHODAT.OLD", "data"}}},
        BackUpCase{"old data back-up kept", {{"ZEPHO.DAT", "new"}, {"ZEPHODAT.OLD", "old"}},
                   {{"ZEPHO.DAT", "new"}, {"ZEPHODAT.OLD", "old"}}},
        BackUpCase{"parameters copied", {{"ZEPHO.PRM", "prm"}}, {{"ZEPHO.PRM", "prm"}, {"ZEPHOPRM.OLD", "prm"}}},
        BackUpCase{"parameter back-up replaced", {{"ZEPHO.PRM", "new"}, {"ZEPHOPRM.OLD", "old"}},
                   {{"ZEPHO.PRM", "new"}, {"ZEPHOPRM.OLD", "new"}}},
        BackUpCase{"names in any case", {{"zepho.dat", "data"}, {"Zepho.Prm", "prm"}, {"zephoprm.old", "old"}},
                   {{"ZEPHODAT.OLD", "data"}, {"Zepho.Prm", "prm"}, {"zephoprm.old", "prm"}}},
        BackUpCase{"both", {{"ZEPHO.DAT", "data"}, {"ZEPHO.PRM", "prm"}},
                   {{"ZEPHODAT.OLD", "data"}, {"ZEPHO.PRM", "prm"}, {"ZEPHOPRM.OLD", "prm"}}}),
    testing::caseName<BackUpCase>);

// A back-up that cannot be made is said, and the old file is left as it was.
TEST(BackUpFailureTest, SaysWhichBackUpCouldNotBeMade) {
    HeadlessMachine headless;
    headless.directory().write("ZEPHO.PRM", "prm");
    // A directory under the back-up's name makes the copy fail even for root, whom file
    // permissions would not stop.
    std::filesystem::create_directory(headless.directory().path() / "ZEPHOPRM.OLD");
    std::vector<std::string> failures = backUpOldFiles(headless.machine());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("ZEPHO.PRM WAS NOT COPIED TO ZEPHOPRM.OLD: ", 0), 0u) << failures[0];
    EXPECT_EQ(headless.directory().read("ZEPHO.PRM"), "prm");
    EXPECT_TRUE(backUpOldFiles(headless.machine()).size() == 1) << "and again on the next start";
}

// The copy goes a block at a time: a parameter file far larger than any record is
// backed up in the memory of a small one.
TEST(BackUpFailureTest, ALargeFileIsCopiedInLittleMemory) {
    // The file is 192 MiB and the limit 98304 kilobytes, 96 MiB, so a copy that held the whole
    // file in memory would exceed it.
    constexpr std::uintmax_t kFileBytes = 192u << 20;
    constexpr long kMostKilobytes = 96 << 10;
    testing::TempDirectory directory;
    std::filesystem::path file = directory.write("ZEPHO.PRM", "LEX");
    std::filesystem::resize_file(file, kFileBytes);
    // A process's peak memory never falls, so the copy runs in a child and wait4 reports the peak
    // of that child.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DosFiles files(directory.path());
        // _exit skips the exit handlers and buffered output inherited from the test program. A
        // true result from copyFile means failure, hence status 1.
        _exit(files.copyFile("ZEPHO.PRM", "ZEPHOPRM.OLD") ? 1 : 0);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::filesystem::file_size(directory.path() / "ZEPHOPRM.OLD"), kFileBytes);
    EXPECT_LT(usage.ru_maxrss, kMostKilobytes) << "kilobytes at the peak";
}

TEST(LeftoverTest, TemporariesOfEndedRunsAreRemovedAndOthersKept) {
    HeadlessMachine headless;
    std::string gone = std::to_string(testing::endedProcessId()), running = std::to_string(getpid());
    const testing::TempDirectory& directory = headless.directory();
    // The number after "tmp" is the writer's process. The first two go, since that process has
    // ended and they belong to the parameter file or its back-up, in any case. The others stay:
    // one writer still runs, one name has no "tmp" part, and one belongs to the data file.
    for (const std::string& name : std::vector<std::string>{".ZEPHO.PRM.tmp" + gone + "-0", ".zephoprm.old.tmp" + gone + "-3",
                                    ".ZEPHO.PRM.tmp" + running + "-1", ".ZEPHO.PRM.keep", ".ZEPHO.DAT.tmp" + gone + "-0"})
        directory.write(name, "x");
    removeLeftoverTemporaries(headless.machine());
    Files left = filesIn(directory.path());
    EXPECT_EQ(left, (Files{{".ZEPHO.PRM.tmp" + running + "-1", "x"}, {".ZEPHO.PRM.keep", "x"},
                           {".ZEPHO.DAT.tmp" + gone + "-0", "x"}}));
}

}  // namespace
}  // namespace nimbra
