// The real zepimport: standard input to standard output, files into one output written
// through a temporary, inputs it cannot use, and a write cut short at every step.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;
using testing::TempDirectory;

// The status a shell gives for a process ended by SIGKILL; with signal number 9 it is 137.
constexpr int kKilled = 128 + SIGKILL;
// Bounds the search for a run that is not killed. The last count tried is 19, so the write must
// take fewer file operations than that.
constexpr long kMostOperations = 20;

const std::string kReflectivity = "lat,lon,dbz\n38.5,-84.5,45\n38.52,-84.46,12\nx,-84.5,30\n10,10,60\n";
const std::string kLevels = "latitude,longitude_west,level\n40.0,80.0,2\n38.5,84.5,4\n";
// Both files together: the cell at 38.5 N 84.5 W takes the highest level, 4.
const std::string kBothItems = "0000000\r\n4003002\r\n3853454\r\n";

// Runs the built program as a process of its own, in a directory that is new for each test because
// GoogleTest constructs the fixture anew. File names in the arguments are therefore relative to
// that directory.
class ZepimportRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the program skips
        // these tests instead of failing them.
        if (!fs::exists(program())) GTEST_SKIP() << "zepimport is not built at " << program().string();
    }
    static fs::path program() { return testing::builtProgram("zepimport"); }
    ProgramRunResult run(const std::vector<std::string>& arguments, const fs::path& input = {}) {
        return testing::runPlain(program(), directory.path(), arguments, input);
    }
    // The names in the working directory.
    std::set<std::string> names() const {
        std::set<std::string> found;
        // The iteration order is unspecified; the set sorts the names so that they can be
        // compared.
        for (const fs::directory_entry& entry : fs::directory_iterator(directory.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

    TempDirectory directory;
};

// Items go to standard output, and bad rows and the summary to standard error, so the two do not
// mix in a pipe. A bad row leaves the status at 0.
TEST_F(ZepimportRun, ReadsStandardInputAndWritesStandardOutput) {
    fs::path input = directory.write("in.csv", kReflectivity);
    ProgramRunResult result = run({}, input);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output, "0000000\r\n3853453\r\n");
    EXPECT_EQ(result.errors,
              "zepimport: standard input:4: latitude 'x' is not a number\n"
              "zepimport: 3 points, 1 item, 1 outside the /L area, 1 bad row\n");
    EXPECT_EQ(run({"-"}, input).output, result.output) << "'-' names standard input";
}

// The output is named in three ways, once between the inputs. The cell both files share gets level
// 3 from 45 dBZ and level 4 from the level column, and the higher one stays.
TEST_F(ZepimportRun, WritesTheItemsOfEveryFileToTheOutputFile) {
    directory.write("storm.csv", kReflectivity);
    directory.write("levels.csv", kLevels);
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-o", "OUT.DAT", "storm.csv", "levels.csv"},
             {"storm.csv", "-oOUT.DAT", "levels.csv"},
             {"--output=OUT.DAT", "storm.csv", "levels.csv"}}) {
        SCOPED_TRACE(arguments[0]);
        // Without this, a file left by the previous arguments could pass for the output of these.
        fs::remove(directory.path() / "OUT.DAT");
        ProgramRunResult result = run(arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(directory.read("OUT.DAT"), kBothItems);
        EXPECT_EQ(result.errors,
                  "zepimport: storm.csv:4: latitude 'x' is not a number\n"
                  "zepimport: 5 points, 2 items, 1 outside the /L area, 1 bad row\n");
        EXPECT_EQ(names(), (std::set<std::string>{"OUT.DAT", "levels.csv", "storm.csv"})) << "no temporary is left";
    }
}

TEST_F(ZepimportRun, ThresholdsOfOnesOwnAndTheCountsGroupedByThousands) {
    std::string rows = "lat,lon,dbz\n";
    // Latitudes 30 to 69 and longitudes -60 to -89 give 40 * 30 = 1200 different cells, so no two
    // rows share one.
    for (int i = 0; i < 1200; ++i) rows += std::to_string(30 + i % 40) + ".0," + std::to_string(-60 - i / 40) + ",16\n";
    directory.write("many.csv", rows);
    ProgramRunResult result = run({"--thresholds=15,30,40,50", "-o", "MANY.DAT", "many.csv"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "zepimport: 1,200 points, 1,200 items, 0 outside the /L area, 0 bad rows\n");
    std::string items = directory.read("MANY.DAT");
    // The opening item and 1,200 others take nine bytes each. The first after the opening one is
    // the north-west corner: 69.0 N gives 690, and 89 W gives 890 - 500 = 390.
    EXPECT_EQ(items.size(), 1201u * 9);
    EXPECT_EQ(items.substr(0, 18), "0000000\r\n6903901\r\n") << "north to south, west to east, level 1";
    EXPECT_EQ(run({"-o", "NONE.DAT", "many.csv"}).errors,
              "zepimport: 1,200 points, 0 items, 0 outside the /L area, 0 bad rows\n")
        << "16 dBZ is below the default 20";
}

TEST_F(ZepimportRun, AnInputItCannotUseLeavesTheOutputAsItWas) {
    directory.write("good.csv", kLevels);
    directory.write("nolat.csv", "lon,level\n-84.5,3\n");
    fs::create_directory(directory.path() / "folder.csv");
    const std::pair<std::string, std::string> cases[] = {
        {"missing.csv", "zepimport: cannot read missing.csv: No such file or directory\n"},
        {"folder.csv", "zepimport: cannot read folder.csv: Is a directory\n"},
        {"nolat.csv", "zepimport: nolat.csv: the header names no latitude column (lat or latitude)\n"},
    };
    for (const auto& [input, message] : cases) {
        directory.write("OUT.DAT", "old items\r\n");
        // The usable file comes first, so there are good items to write by the time the bad input
        // is met, and the old output must survive all the same. No summary follows the message of
        // a failed run.
        ProgramRunResult result = run({"-o", "OUT.DAT", "good.csv", input});
        EXPECT_EQ(result.status, 1) << input;
        EXPECT_EQ(result.errors, message) << input;
        EXPECT_EQ(directory.read("OUT.DAT"), "old items\r\n") << input;
        ProgramRunResult toOutput = run({input});
        EXPECT_EQ(toOutput.status, 1) << input;
        EXPECT_EQ(toOutput.output, "") << input << ": nothing on standard output either";
    }
    ProgramRunResult unwritable = run({"-o", "folder.csv/sub/OUT.DAT", "good.csv"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.errors.rfind("zepimport: cannot write folder.csv/sub/OUT.DAT", 0), 0u) << unwritable.errors;
}

TEST_F(ZepimportRun, AnOldOutputKeepsItsMode) {
    directory.write("good.csv", kLevels);
    fs::path output = directory.write("OUT.DAT", "old items\r\n");
    // A newly created file gets its mode by way of the umask, so a write through a temporary would
    // lose this owner-only mode unless it is carried over.
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(run({"-o", "OUT.DAT", "good.csv"}).status, 0);
    EXPECT_EQ(directory.read("OUT.DAT"), "0000000\r\n4003002\r\n3853454\r\n");
    EXPECT_EQ(fs::status(output).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Killed after each file operation of the write in turn: OUT.DAT is the whole old file
// or the whole new one every time, and once a run is not killed, the new one.
TEST_F(ZepimportRun, KilledAtEveryStepOfTheWriteTheOutputIsTheOldFileOrTheNew) {
    directory.write("storm.csv", kReflectivity);
    directory.write("levels.csv", kLevels);
    const std::string old = "3853451\r\n";
    bool sawNew = false;
    for (long operations = 1;; ++operations) {
        ASSERT_LT(operations, kMostOperations) << "every run was killed";
        SCOPED_TRACE("killed after file operation " + std::to_string(operations));
        // Put back for each count, or the new file of one run would be taken for the work of the
        // next.
        directory.write("OUT.DAT", old);
        ProgramRunResult result;
        {
            testing::ScopedVariable after("NIMBRA_FAULT_AFTER_FILE_OPS", std::to_string(operations));
            result = run({"-o", "OUT.DAT", "storm.csv", "levels.csv"});
        }
        std::string written = directory.read("OUT.DAT");
        EXPECT_TRUE(written == old || written == kBothItems) << written;
        if (written == kBothItems) sawNew = true;
        // A run that is not killed finished before its count was used up, so the steps of the
        // write have all been tried.
        if (result.status != kKilled) {
            EXPECT_EQ(result.status, 0) << result.errors;
            EXPECT_EQ(written, kBothItems);
            break;
        }
        // A higher count lets the write get further. Once one run got past the rename, the later
        // ones must get past it too, and finding the old file again would mean the new one was not
        // put there in one step.
        EXPECT_FALSE(sawNew && written == old) << "once renamed into place, the new file stays";
    }
}

}  // namespace
}  // namespace nimbra
