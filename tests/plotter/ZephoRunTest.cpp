// Scripted runs of the real zepho: start-up, the main menu, plots named on the command
// line, the external programs and the screens between them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "host/PngReader.h"
#include "machine/StandardColours.h"
#include "support/Golden.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ParameterFields;
using testing::ProgramRunResult;

constexpr const char* kStormFile = "030588\r\n3853453,3813422,3903341\r\n";
// The script that writes a new parameter file with a red menu background.
const std::string kRewriteParameters = "printf '%s\\r\\n' '" + ParameterFields().colour(8, 4).record() + "' > ZEPHO.PRM\n";

class ZephoRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }

    void writeParameters(const ParameterFields& fields = ParameterFields()) { directory.write("ZEPHO.PRM", fields.file()); }

    ProgramRunResult run(std::string_view script, const std::vector<std::string>& arguments = {}) {
        return testing::runScripted(zepho(), directory.path(), script, arguments);
    }

    std::string snapshot(const ProgramRunResult& result, const std::string& name, const std::string& kind = "txt") {
        return testing::readFile(result.snapshots / (name + "." + kind));
    }
    // Text of a snapshot's row from a column, blanks at the end dropped.
    std::string rowFrom(const ProgramRunResult& result, const std::string& name, int row, int column) {
        std::string text = snapshot(result, name);
        std::size_t start = 0;
        for (int i = 1; i < row; ++i) start = text.find('\n', start) + 1;
        std::string line = text.substr(start, text.find('\n', start) - start);
        std::size_t from = 0;
        for (int c = 1; c < column && from < line.size(); ++c) {
            ++from;
            while (from < line.size() && (static_cast<unsigned char>(line[from]) & 0xC0) == 0x80) ++from;
        }
        line = line.substr(from);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
    // The attribute of one cell of a snapshot, as two hexadecimal digits.
    std::string attributeAt(const ProgramRunResult& result, const std::string& name, int row, int column) {
        return snapshot(result, name, "attr").substr(static_cast<std::size_t>((row - 1) * 161 + (column - 1) * 2), 2);
    }

    testing::TempDirectory directory;
};

// The main menu item `item` chosen with the arrow keys.
std::string choose(int item) {
    std::string steps;
    for (int i = 1; i < item; ++i) steps += "key Down\n";
    return steps + "key Enter\n";
}

TEST_F(ZephoRun, WithoutItsParameterFileItShowsTheErrorScreenAndEnds) {
    ProgramRunResult result = run("snap error\nkey Enter\n");
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "error", "zepho/missing-parameters"));
    EXPECT_EQ(rowFrom(result, "error", 12, 15), "THE FILE YOU REQUESTED,    ZEPHO.PRM, WAS NOT FOUND!");
    EXPECT_EQ(rowFrom(result, "error", 25, 1), "");  // no clock
    EXPECT_EQ(result.events, "exit 1\n");
    // Besides the screen, one line on standard error: the file, where, and how to make it.
    EXPECT_EQ(result.errors, "zepho: ZEPHO.PRM not found in " + fs::canonical(directory.path()).string() +
                                 ": make it with zepsetup, start with --sample to work in a copy of the sample "
                                 "directory, or copy it from " +
                                 (fs::canonical(zepho()).parent_path().parent_path() / "share/nimbra/sample").string() +
                                 "\n");
}

TEST_F(ZephoRun, CreditsThenTheMainMenu) {
    writeParameters();
    ProgramRunResult result = run("snap credits\nkey Enter\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(rowFrom(result, "credits", 8, 16), "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.03");
    EXPECT_EQ(rowFrom(result, "credits", 14, 21), "∙ Distributed with the NIMBRA package ∙");
    EXPECT_EQ(rowFrom(result, "credits", 23, 24), "Press a key or click to continue ...");
    EXPECT_EQ(attributeAt(result, "credits", 10, 27), "1E");
    EXPECT_EQ(attributeAt(result, "credits", 23, 24), "14");
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "menu", "zepho/main-menu"));
    EXPECT_EQ(result.events, "exit 0\n");
}

TEST_F(ZephoRun, TheMainMenuIsLeftByEscapeTheRightButtonOrQuit) {
    writeParameters();
    for (const char* leave : {"key Esc\n", "click right\n", "key Up\nkey Enter\n"}) {
        ProgramRunResult result = run(std::string("click left\n") + leave);
        EXPECT_EQ(result.status, 0) << leave << result.errors;
        EXPECT_EQ(result.events, "exit 0\n") << leave;
    }
}

// Clicks below, beside and above the main menu's items, and the pointer leaving by the
// bottom of the screen, leave the bar on the first item; nothing is chosen.
TEST_F(ZephoRun, ClicksAwayFromTheMainMenuItemsDoNothing) {
    writeParameters();
    ProgramRunResult result =
        run("click left\nclick left 24 10\nmove 25 40\nclick left 12 29\nclick left 1 1\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "menu", "zepho/main-menu"));
    EXPECT_EQ(result.events, "exit 0\n");
}

TEST_F(ZephoRun, ADataFileNamedOnTheCommandLineIsPlottedAtOnce) {
    writeParameters();
    directory.write("STORM1.DAT", kStormFile);
    ProgramRunResult result =
        run("snap plot\nkey Enter\nsnap magnify\nkey Esc\nsnap menu\nkey Esc\n", {"storm1.dat"});
    EXPECT_EQ(result.status, 0) << result.errors;
    std::optional<PngImage> plot = readPng((result.snapshots / "plot.png").string());
    ASSERT_TRUE(plot.has_value()) << "the first screen was not the plot";
    EXPECT_EQ(plot->at(383, 175), kStandardPalette[3]);  // the home dot
    EXPECT_EQ(plot->at(0, 200), kStandardPalette[5]);    // the outer frame
    EXPECT_EQ(rowFrom(result, "magnify", 8, 28), "     Select Option        │");
    EXPECT_EQ(rowFrom(result, "menu", 2, 2), "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0");
    EXPECT_EQ(testing::eventCount(result.events, "beep"), 1);
}

TEST_F(ZephoRun, ADataFileWithADirectoryInItsNameIsFound) {
    writeParameters();
    directory.write("radar/Storm1.dat", kStormFile);
    ProgramRunResult result = run("snap plot\nkey Enter\nkey Esc\nkey Esc\n", {"radar/storm1.dat"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(fs::exists(result.snapshots / "plot.png"));
}

TEST_F(ZephoRun, AMissingDataFileOnTheCommandLineLeadsToTheMainMenu) {
    writeParameters();
    ProgramRunResult result = run("snap error\nkey Enter\nsnap menu\nkey Esc\n", {"nothere.dat"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(rowFrom(result, "error", 12, 15), "THE FILE YOU REQUESTED,  NOTHERE.DAT, WAS NOT FOUND!");
    EXPECT_EQ(rowFrom(result, "error", 18, 1), "");
    EXPECT_EQ(rowFrom(result, "menu", 2, 2), "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0");
}

TEST_F(ZephoRun, ADirectoryAsDataFileSaysItCannotBeRead) {
    writeParameters();
    fs::create_directory(directory.path() / "STORMS");
    ProgramRunResult result = run("snap problem\nkey Enter\nsnap menu\nkey Esc\n", {"storms"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(rowFrom(result, "problem", 12, 15), "THE FILE YOU REQUESTED,       STORMS, COULD NOT BE READ!");
    EXPECT_EQ(rowFrom(result, "menu", 2, 2), "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0");
}

TEST_F(ZephoRun, DownloadWithoutZepfetchShowsTheErrorScreenWithItsHints) {
    writeParameters();
    ProgramRunResult result = run("key Enter\n" + choose(3) + "snap error\nkey Enter\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(rowFrom(result, "error", 12, 15), "THE FILE YOU REQUESTED, ZEPFETCH.BAT, WAS NOT FOUND!");
    EXPECT_EQ(rowFrom(result, "error", 18, 19), "The File [ ZEPFETCH.BAT ], Must Reside In The");
    EXPECT_EQ(rowFrom(result, "error", 20, 19), "To Envoke Your Communications Program.");
    EXPECT_EQ(rowFrom(result, "menu", 2, 2), "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0");
    EXPECT_EQ(result.events.find("run "), std::string::npos);
}

TEST_F(ZephoRun, DownloadRunsZepfetchThroughTheShell) {
    writeParameters();
    directory.write("zepfetch.bat", "echo fetched > FETCHED.TXT\n");
    ProgramRunResult result = run("key Enter\n" + choose(3) + "snap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(testing::eventCount(result.events, "run /bin/sh zepfetch.bat"), 1) << result.events;
    EXPECT_EQ(directory.read("FETCHED.TXT"), "fetched\n");
    EXPECT_EQ(testing::eventCount(result.events, "beep"), 0);  // the download does not beep
}

TEST_F(ZephoRun, UserFunctionWithoutUserBatDoesNothing) {
    writeParameters();
    ProgramRunResult result = run("key Enter\nsnap before\n" + choose(8) + "snap after\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(snapshot(result, "after"), snapshot(result, "before"));
    EXPECT_EQ(snapshot(result, "after", "attr"), snapshot(result, "before", "attr"));
    EXPECT_EQ(result.events, "exit 0\n");
}

// Each program may change the parameters; the main menu then shows the new colours.
TEST_F(ZephoRun, ParametersAreReadAgainAfterSetupShellAndUserFunction) {
    const struct {
        int item;
        const char* file;
        const char* runLine;
    } cases[] = {
        {7, "ZEPSETUP.EXE", "run /bin/sh ZEPSETUP.EXE"},
        {8, "USER.BAT", "run /bin/sh USER.BAT"},
        {9, "DOSSHELL.BAT", "run /bin/sh DOSSHELL.BAT"},
    };
    for (const auto& c : cases) {
        directory.write("ZEPHO.PRM", ParameterFields().file());
        for (const char* other : {"ZEPSETUP.EXE", "USER.BAT", "DOSSHELL.BAT"}) fs::remove(directory.path() / other);
        directory.write(c.file, kRewriteParameters);
        ProgramRunResult result = run("key Enter\nsnap before\n" + choose(c.item) + "snap after\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << c.file << result.errors;
        EXPECT_EQ(testing::eventCount(result.events, c.runLine), 1) << c.file << "\n" << result.events;
        EXPECT_EQ(attributeAt(result, "before", 1, 1), "1F") << c.file;
        EXPECT_EQ(attributeAt(result, "after", 1, 1), "4F") << c.file;
        EXPECT_EQ(attributeAt(result, "after", 25, 68), "4F") << c.file;  // the clock
        EXPECT_EQ(testing::eventCount(result.events, "beep"), 1) << c.file;
    }
}

TEST_F(ZephoRun, WithBeepsOffNothingBeeps) {
    const struct {
        char mode;
        int beeps;
    } cases[] = {{'S', 3}, {'Q', 0}};
    for (const auto& c : cases) {
        directory.write("ZEPHO.PRM", ParameterFields().beepMode(c.mode).file());
        directory.write("USER.BAT", "true\n");
        directory.write("STORM1.DAT", kStormFile);
        // An error screen, the user function, and a plot.
        ProgramRunResult result =
            run("key Enter\n" + choose(3) + "key Enter\n" + choose(8) + "key Esc\n", {});
        ProgramRunResult plot = run("key Enter\nkey Esc\nkey Esc\n", {"STORM1.DAT"});
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(plot.status, 0) << plot.errors;
        EXPECT_EQ(testing::eventCount(result.events, "beep") + testing::eventCount(plot.events, "beep"), c.beeps) << c.mode;
    }
}

TEST_F(ZephoRun, AnExecutableSetupProgramRunsDirectly) {
    writeParameters();
    fs::path setup = directory.write("ZEPSETUP.EXE", "#!/bin/sh\n" + kRewriteParameters);
    fs::permissions(setup, fs::perms::owner_all);
    ProgramRunResult result = run("key Enter\n" + choose(7) + "snap after\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(testing::eventCount(result.events, "run ./ZEPSETUP.EXE"), 1) << result.events;
    EXPECT_EQ(attributeAt(result, "after", 1, 1), "4F");
}

// A copy of zepho in a folder of its own has no setup program beside it.
TEST_F(ZephoRun, WithoutAnySetupProgramTheErrorScreenNamesIt) {
    testing::TempDirectory installation;
    fs::path lonely = installation.path() / "zepho";
    fs::copy_file(zepho(), lonely);
    writeParameters();
    ProgramRunResult result =
        testing::runScripted(lonely, directory.path(), "key Enter\n" + choose(7) + "snap error\nkey Enter\nkey Esc\n", {});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(rowFrom(result, "error", 12, 15), "THE FILE YOU REQUESTED, ZEPSETUP.EXE, WAS NOT FOUND!");
    EXPECT_EQ(rowFrom(result, "error", 18, 1), "");
    EXPECT_EQ(result.events.find("run "), std::string::npos);
}

// The package's own setup program beside zepho runs on the same display; in a headless
// run its snapshots and events go to a directory of its own inside zepho's, so nothing
// of it lands in the user's working directory, and the steps of zepho's script that
// follow go to it until it ends, then back to zepho: one script for the whole run.
// Here the setup program ends at its opening screen.
TEST_F(ZephoRun, TheInstalledSetupProgramRunsOnTheSameDisplay) {
    fs::path installed = zepho().parent_path() / "zepsetup";
    if (!fs::exists(installed)) GTEST_SKIP() << "zepsetup is not built at " << installed.string();
    writeParameters();
    ProgramRunResult result = run("key Enter\n" + choose(7) + "snap opening\nline e\nsnap after\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    fs::path own = result.snapshots / "zepsetup";
    EXPECT_EQ(testing::eventCount(result.events, "run " + installed.string() + " --display=headless --snapshots=" +
                                                     own.string() + " --script=-"),
              1)
        << result.events;
    EXPECT_NE(testing::readFile(own / "opening.txt").find("This program will ask you to provide some DEFAULT"),
              std::string::npos);
    EXPECT_EQ(testing::readFile(own / "events.log"), "exit 0\n");
    EXPECT_EQ(attributeAt(result, "after", 1, 1), "1F");
    EXPECT_FALSE(fs::exists(directory.path() / "events.log")) << "the setup program's events in the working directory";
    EXPECT_EQ(result.errors, "");
}

// The whole dialogue of the setup program in zepho's script: every answer kept but the
// menu background, 2, and a wrong identifier refused first; the main menu zepho draws
// after it is in the new colour, and zepho's script goes on there to its end. Wait
// snapshots, switched on in zepho, are on in the setup program too.
TEST_F(ZephoRun, OneScriptDrivesTheSetupProgramThroughItsDialogueAndZephoAfterIt) {
    fs::path installed = zepho().parent_path() / "zepsetup";
    if (!fs::exists(installed)) GTEST_SKIP() << "zepsetup is not built at " << installed.string();
    writeParameters();
    std::string dialogue = "line\nline ab1\n";                            // customize; a wrong identifier
    for (int i = 0; i < 7 * 4; ++i) dialogue += "line\n";                   // seven cities kept
    for (int item = 1; item <= 13; ++item) dialogue += item == 8 ? "line 2\n" : "line\n";  // colours
    dialogue += "key Enter\nline\nkey x\nline\nline\nline\nline\nkey x\nkey Enter\nkey Enter\n";
    ProgramRunResult result = run("key Enter\nsnapwaits on\n" + choose(7) + dialogue + "snap after\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(directory.read("ZEPHO.PRM"), ParameterFields().colour(8, 2).file());
    EXPECT_NE(testing::readFile(result.snapshots / "zepsetup" / "wait-1.txt").find("MUST BE 3 LETTERS!"),
              std::string::npos);
    EXPECT_EQ(testing::readFile(result.snapshots / "zepsetup" / "events.log").substr(0, 8), "locks 60");
    EXPECT_EQ(attributeAt(result, "after", 1, 1), "2F") << "the main menu in the colours just written";
    EXPECT_EQ(testing::eventCount(result.events, "exit 0"), 1);
}

}  // namespace
}  // namespace nimbra
