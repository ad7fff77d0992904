// cmake --install: the programs, manual pages and sample directory in their places, and
// the installed programs finding the sample directory and each other there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "Shell.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;
using testing::shellQuoted;

// Both the skip in SetUp and the check of the installed files go through this list.
constexpr const char* kPrograms[] = {"zepho", "zepsetup", "zeptol", "zepimport"};

// The names of the files in a directory.
std::set<std::string> fileNames(const fs::path& directory) {
    // A set, because directory_iterator gives no fixed order and the tests compare whole listings.
    // Subdirectories count as names but are not entered.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
    return names;
}

// One installation into a temporary prefix for all the tests of the suite.
class Installed : public ::testing::Test {
protected:
    // Runs once before the first test and only stores the outcome. SetUp judges it for each test,
    // after the skip for unbuilt programs, so an installation that fails for want of a program is
    // reported as skipped and not as failed.
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<testing::TempDirectory>();
        installOutput_ =
            testing::runShell(shellQuoted(NIMBRA_CMAKE_COMMAND) + " --install " + shellQuoted(NIMBRA_BINARY_DIR) +
                              " --prefix " + shellQuoted(prefix_->path().string()) + " 2>&1");
    }
    // Removes the shared prefix when the suite ends instead of leaving it to the destruction of
    // statics at exit.
    static void TearDownTestSuite() { prefix_.reset(); }
    void SetUp() override {
        for (const char* program : kPrograms)
            if (!fs::exists(testing::builtProgram(program))) GTEST_SKIP() << program << " is not built";
        ASSERT_EQ(installOutput_.status, 0) << installOutput_.output;
    }
    static fs::path prefix() { return prefix_->path(); }
    static fs::path installedSample() { return prefix() / "share/nimbra/sample"; }

    // Fresh for each test, unlike the prefix, so working files of one test do not reach the next.
    testing::TempDirectory directory;

private:
    // Null outside the span from SetUpTestSuite to TearDownTestSuite; prefix() dereferences it
    // unchecked.
    static inline std::unique_ptr<testing::TempDirectory> prefix_;
    static inline testing::ShellOutcome installOutput_;
};

TEST_F(Installed, PutsTheProgramsManualPagesAndSampleInTheirPlaces) {
    for (const char* program : kPrograms) {
        fs::path installed = prefix() / "bin" / program;
        EXPECT_EQ(access(installed.c_str(), X_OK), 0) << installed;
        fs::path page = prefix() / "share/man/man1" / (std::string(program) + ".1");
        EXPECT_EQ(testing::readFile(page), testing::readFile(fs::path(NIMBRA_SOURCE_DIR) / "doc/man" / page.filename()))
            << page;
    }
    fs::path source = fs::path(NIMBRA_SOURCE_DIR) / "sample";
    // Equal sets mean that an extra file fails as surely as one left out. The test below that adds
    // a file to the installed sample therefore has to take it away again.
    EXPECT_EQ(fileNames(installedSample()), fileNames(source));
    for (const std::string& name : fileNames(source))
        EXPECT_EQ(testing::readFile(installedSample() / name), testing::readFile(source / name)) << name;
    EXPECT_EQ(fileNames(prefix()), (std::set<std::string>{"bin", "lib", "share"})) << "nothing else installed";
    EXPECT_EQ(fileNames(prefix() / "lib/nimbra"), std::set<std::string>{"libnimbra_window.so"}) << "the window module";
}

TEST_F(Installed, TheInstalledPlotterMakesTheUsersCopyFromTheInstalledSample) {
    // A file only the installed sample directory has shows where the copy came from.
    std::ofstream(installedSample() / "INSTALLED.TXT") << "installed\n";
    // The expected place follows from XDG_DATA_HOME as set below: data, then nimbra/sample.
    fs::path copy = directory.path() / "data" / "nimbra" / "sample";
    testing::ScopedVariable work("NIMBRA_WORK", std::nullopt);
    testing::ScopedVariable dataHome("XDG_DATA_HOME", (directory.path() / "data").string());
    // The marker file is complete by now: the temporary stream that wrote it was closed at the end
    // of its statement.
    ProgramRunResult result = testing::runScripted(prefix() / "bin/zepho", directory.path(),
                                                   "snap credits\nkey Enter\nkey Esc\n", {"--sample"});
    // Removed before the expectations, because the prefix is shared and the tests may run in any
    // order. No assertion that could leave the test early stands between its creation and here.
    fs::remove(installedSample() / "INSTALLED.TXT");
    EXPECT_EQ(result.status, 0) << result.errors;
    // The whole of standard error is compared, so one more message would fail the test.
    EXPECT_EQ(result.errors, "zepho: made your working directory " + copy.string() + " from the sample directory\n");
    EXPECT_EQ(testing::readFile(copy / "INSTALLED.TXT"), "installed\n");
    EXPECT_EQ(testing::readFile(copy / "ZEPHO.PRM"), testing::readFile(installedSample() / "ZEPHO.PRM"));
    std::string credits = testing::readFile(result.snapshots / "credits.txt");
    EXPECT_NE(credits.find("NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.03"), std::string::npos) << credits;
}

TEST_F(Installed, TheInstalledPlotterRunsTheSetupProgramBesideIt) {
    directory.write("ZEPHO.PRM", testing::ParameterFields().file());
    // Past the credits, then Options Setup, the seventh item of the main menu; the setup
    // program takes the next step and ends at its opening screen.
    std::string script = "key Enter\n";
    // Six steps down, i from 1 to 6, lead from the first item to the seventh.
    for (int i = 1; i < 7; ++i) script += "key Down\n";
    ProgramRunResult result =
        testing::runScripted(prefix() / "bin/zepho", directory.path(), script + "key Enter\nline e\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    // The event is expected to name the resolved path, which differs from prefix() when the
    // temporary directory is reached through a symbolic link.
    fs::path setup = fs::canonical(prefix() / "bin/zepsetup");
    // The setup program is expected to get its own folder under the plotter's snapshots and to
    // read its steps from standard input.
    std::string run = "run " + setup.string() + " --display=headless --snapshots=" +
                      (result.snapshots / "zepsetup").string() + " --script=-";
    EXPECT_EQ(testing::eventCount(result.events, run), 1) << result.events;
}

}  // namespace
}  // namespace nimbra
