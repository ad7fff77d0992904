// Scripted runs of the real zepsetup: the whole dialogue across its screens, and the
// file it leaves behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../common/FileFeatureHelpers.h"
#include "support/Golden.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ParameterFields;
using testing::ProgramRunResult;

class ZepsetupRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepsetup())) GTEST_SKIP() << "zepsetup is not built at " << zepsetup().string();
    }
    static fs::path zepsetup() { return testing::builtProgram("zepsetup"); }

    ProgramRunResult run(std::string_view script) { return testing::runScripted(zepsetup(), directory.path(), script); }

    testing::TempDirectory directory;
};

// A first run, with Caps Lock on while typing (so "lex" and "LEX" both come in as LEX):
// empty answers are refused, wrong ones asked again, one city and the menu colours done
// twice.
constexpr const char* kFirstRunScript = R"(snap opening
line
# home city: nothing is offered, so Enter is refused
line
line lex
line
line 3804
line 08450
line n
line LEX
line 3804
line 08450
line
line sdf
line 3825
line 08576
line y
line cvg
line 3910
line 08451
line
line tys
line 3596
line 08392
line
line bna
line 3616
line 08678
line
line ind
line 3977
line 08616
line
line crw
line 3835
line 08163
line
# colours 1 to 13; item 1 refuses Enter and 16 first
snap colour
line
line 16
line 10
line 14
line 12
line 13
line 7
line 15
line 11
line 1
line 7
line 0
line 4
line 15
line 14
# the sample menu: redo, then colours 8 to 13 again
key Down
key Enter
line 1
line 7
line 0
line 4
line 15
line 12
key Enter
# the delay: too long, then Enter, which without a stored delay gives 000
line 1234
line
# extensions
key x
line
line doc
line txt
line bul
line
# text view method, then beeps
key x
key Enter
key b
key Enter
key x
key s
)";

TEST_F(ZepsetupRun, FirstRunWritesEveryFieldTyped) {
    ProgramRunResult result = run(kFirstRunScript);
    EXPECT_EQ(result.status, 0) << result.errors;
    ParameterFields expected;
    expected.colour(13, 12).delay = "000";
    std::string written = directory.read("ZEPHO.PRM");
    EXPECT_EQ(written.size(), 126u);
    EXPECT_EQ(written, expected.file());
    EXPECT_FALSE(fs::exists(directory.path() / "ZEPHOPRM.OLD"));
    EXPECT_EQ(result.events, "locks 60\nlocks 00\nlocks 60\nlocks 00\nlocks 60\nlocks 00\nexit 0\n");
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "opening", "zepsetup/opening"));
    std::string colour = testing::readFile(result.snapshots / "colour.txt");
    EXPECT_NE(colour.find("SELECT THE COLOR FOR :Echo Level #1 - Low"), std::string::npos);
    EXPECT_EQ(colour.find("current color"), std::string::npos) << "no current colour without a stored file";
}

// Enter on every screen keeps every stored value: the same record is written back.
constexpr const char* kEnterEverywhereScript = R"(line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
line
snap colour
line
line
line
line
line
line
line
line
line
line
line
line
line
key Enter
line
key x
line
line
line
line
key x
key Enter
key Enter
)";

TEST_F(ZepsetupRun, EnterEverywhereWritesTheSameRecordBack) {
    std::string stored = ParameterFields().file();
    directory.write("ZEPHO.PRM", stored);
    directory.write("ZEPHOPRM.OLD", "older");
    directory.write("ZEPHO.DAT", "data");
    ProgramRunResult result = run(kEnterEverywhereScript);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(directory.read("ZEPHO.PRM"), stored);
    EXPECT_EQ(directory.read("ZEPHOPRM.OLD"), stored);
    EXPECT_EQ(directory.read("ZEPHODAT.OLD"), "data");
    EXPECT_FALSE(fs::exists(directory.path() / "ZEPHO.DAT"));
    EXPECT_EQ(result.events, "locks 60\nlocks 00\nlocks 60\nlocks 00\nexit 0\n");
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "colour", "zepsetup/colour-with-stored-file"));
}

// The inode of a file; 0 when there is none.
ino_t inodeOf(const fs::path& file) {
    struct stat status;
    return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The new ZEPHO.PRM's rename is followed by a flush of its directory, so that a power
// cut after the dialogue ended cannot bring the old file back. The fault hook counts
// that flush as a file operation: killed right after the rename that puts the new file
// in place (it has a new inode then), zepsetup has one more operation to make.
TEST_F(ZepsetupRun, TheRenameOfTheNewParameterFileIsFollowedByItsDirectorysFlush) {
    constexpr int kKilled = 128 + SIGKILL;
    std::optional<long> renamedAt;
    for (long operations = 1; operations < 100; ++operations) {
        SCOPED_TRACE("killed after file operation " + std::to_string(operations));
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        fs::path file = directory.write("ZEPHO.PRM", ParameterFields().file());
        ino_t before = inodeOf(file);
        testing::ScopedVariable after("NIMBRA_FAULT_AFTER_FILE_OPS", std::to_string(operations));
        ProgramRunResult result = run(kEnterEverywhereScript);
        bool renamed = inodeOf(file) != before;
        if (renamedAt) {
            EXPECT_EQ(result.status, kKilled) << "nothing followed the rename";
            EXPECT_EQ(directory.read("ZEPHO.PRM"), ParameterFields().file());
            return;
        }
        ASSERT_EQ(result.status, kKilled) << "the run ended before the new file was renamed into place";
        if (renamed) renamedAt = operations;
    }
    FAIL() << "no run was killed right after the rename";
}

// `step` `count` times over.
std::string repeated(std::string_view step, int count) {
    std::string steps;
    for (int i = 0; i < count; ++i) steps += step;
    return steps;
}

// A run as a new user meets it: the home city typed in lower case comes in capitals; a
// colour typed as letters and a delay with a letter are refused in sight, and Enter then
// keeps what was stored.
const std::string kRefusalsScript =
    "line\n"
    "line cvg\nsnap city\nline\nline\nline\n" +
    repeated("line\n", 24) +
    "snapwaits on\nline abc\nsnapwaits off\nline\n" + repeated("line\n", 12) + "key Enter\n" +
    "snapwaits on\nline 1a\nsnapwaits off\nline\n" +
    "key x\n" + repeated("line\n", 4) + "key x\nkey Enter\nkey Enter\n";

TEST_F(ZepsetupRun, CapitalsStayCapitalsAndRefusalsAreSeen) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    ProgramRunResult result = run(kRefusalsScript);
    EXPECT_EQ(result.status, 0) << result.errors;
    ParameterFields expected;
    expected.cities.replace(0, 3, "CVG");
    EXPECT_EQ(directory.read("ZEPHO.PRM"), expected.file());
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "city", "zepsetup/city-typed-in-capitals"));
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "wait-1", "zepsetup/colour-refused"));
    EXPECT_EQ(testing::snapshotRow(result.snapshots, "wait-2", 17).substr(14, 37), "MUST BE A WHOLE NUMBER FROM 0 TO 999!");
    EXPECT_EQ(testing::eventCount(result.events, "wait 36"), 2);
}

// A hand-edited file: the fields the dialogue would not have written are asked again;
// Enter keeps every other field.
const std::string kCityKept = repeated("line\n", 4);
const std::string kSpoiltFileScript =
    "line\n" + kCityKept +
    "# city 2's identifier is blank in the file: nothing is offered and Enter is refused\n"
    "line\nsnap city2\nline sdf\nline\nline\nline\n" +
    repeated(kCityKept, 5) + repeated("line\n", 7) +
    "# colour 8 holds 12, no text background: asked as on a first run\nline\nline 1\n" + repeated("line\n", 5) +
    "key Enter\nline\nkey x\n" + repeated("line\n", 4) +
    "# the method holds a lower-case e: Enter asks again\nkey x\nkey Enter\nkey b\nkey Enter\n";

TEST_F(ZepsetupRun, FieldsThatFailTheirChecksAreAskedAgainNotWrittenBack) {
    std::string spoilt = ParameterFields().record();
    spoilt.replace(12, 3, "   ");
    spoilt.replace(98, 2, "12");
    spoilt[122] = 'e';
    directory.write("ZEPHO.PRM", spoilt + "\r\n");
    ProgramRunResult result = run(kSpoiltFileScript);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(directory.read("ZEPHO.PRM"), ParameterFields().file());
    std::string city2 = testing::readFile(result.snapshots / "city2.txt");
    EXPECT_NE(city2.find("Enter the 3 letter identifier for city #2 :"), std::string::npos) << city2;
}

TEST_F(ZepsetupRun, ABackUpThatFailsIsSaidBeforeTheQuestions) {
    std::string stored = ParameterFields().file();
    directory.write("ZEPHO.PRM", stored);
    fs::create_directory(directory.path() / "ZEPHOPRM.OLD");
    ProgramRunResult result = run("snap notice\nkey Enter\nsnap opening\nline e\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    std::string notice = testing::readFile(result.snapshots / "notice.txt");
    EXPECT_NE(notice.find("THE OLD FILES COULD NOT ALL BE BACKED UP"), std::string::npos) << notice;
    EXPECT_NE(notice.find("ZEPHO.PRM WAS NOT COPIED TO ZEPHOPRM.OLD: "), std::string::npos) << notice;
    std::string opening = testing::readFile(result.snapshots / "opening.txt");
    EXPECT_NE(opening.find("(C)ustomize, OR (E)xit"), std::string::npos) << "the opening screen follows";
    EXPECT_EQ(directory.read("ZEPHO.PRM"), stored);
}

TEST_F(ZepsetupRun, TemporariesOfAKilledRunAreRemovedAtStart) {
    std::string leftover = ".ZEPHO.PRM.tmp" + std::to_string(testing::endedProcessId()) + "-0";
    directory.write(leftover, "half a record");
    ProgramRunResult result = run("line e\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_FALSE(fs::exists(directory.path() / leftover));
}

TEST_F(ZepsetupRun, ExitAtTheOpeningKeepsTheParameterFile) {
    std::string stored = ParameterFields().file();
    directory.write("ZEPHO.PRM", stored);
    ProgramRunResult result = run("line x\nline e\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(directory.read("ZEPHO.PRM"), stored);
    EXPECT_EQ(directory.read("ZEPHOPRM.OLD"), stored) << "the back-up is made before the opening screen";
    EXPECT_EQ(result.events, "exit 0\n") << "the keyboard toggles are not touched";
}

}  // namespace
}  // namespace nimbra
