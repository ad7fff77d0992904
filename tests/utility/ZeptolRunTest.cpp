// Scripted runs of the real zeptol: start-up, the main menu, deleting files by extension
// (frames as whole frames), showing a frame and the command shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../common/FileFeatureHelpers.h"
#include "UndeletableFile.h"
#include "support/Unprivileged.h"
#include "support/Golden.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::cellsOf;
using testing::ParameterFields;
using testing::ProgramRunResult;

constexpr const char* kSampleExtensions = "DATIMGTXTDOCBAK\r\n";
constexpr const char* kTitle = "ZEPHO FILE CONTROL UTILITY 1.0";

// Item `item` of the menu on the screen, chosen with the arrow keys.
std::string item(int item) {
    std::string steps;
    for (int i = 1; i < item; ++i) steps += "key Down\n";
    return steps + "key Enter\n";
}

// Past the credits, then " Delete files      " or " Frame Replay      ".
const std::string kDeleteFiles = "key Enter\n" + item(1);
const std::string kFrameReplay = "key Enter\n" + item(2);

class ZeptolRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zeptol())) GTEST_SKIP() << "zeptol is not built at " << zeptol().string();
    }
    static fs::path zeptol() { return testing::builtProgram("zeptol"); }

    void writeSettings(const ParameterFields& fields = ParameterFields(), const std::string& extensions = kSampleExtensions) {
        directory.write("ZEPHO.PRM", fields.file());
        directory.write("ZEPTOL.PRM", extensions);
    }
    void writeFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names) directory.write(name, "contents of " + name + "\r\n");
    }
    // The four plane files of a frame.
    void writeFrame(char frame) {
        for (char plane : {'0', '1', '2', '3'}) writeFiles({std::string(1, frame) + "RADAR" + plane + ".IMG"});
    }
    // The plain files left in the working directory.
    std::set<std::string> filesLeft() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory.path()))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    }

    ProgramRunResult run(std::string_view script) { return testing::runScripted(zeptol(), directory.path(), script); }

    // Row `row` of a snapshot from `column` on, `length` cells.
    static std::string cells(const ProgramRunResult& result, const std::string& snapshot, int row, int column,
                             int length) {
        return cellsOf(testing::snapshotRow(result.snapshots, snapshot, row), column, length);
    }
    static std::string attributeAt(const ProgramRunResult& result, const std::string& snapshot, int row, int column) {
        std::string attributes = testing::readFile(result.snapshots / (snapshot + ".attr"));
        return attributes.substr(static_cast<std::size_t>((row - 1) * 161 + (column - 1) * 2), 2);
    }
    // The rows of a snapshot that hold `text`.
    static std::vector<int> rowsHolding(const ProgramRunResult& result, const std::string& snapshot,
                                        const std::string& text) {
        std::vector<int> rows;
        for (int row = 1; row <= 25; ++row)
            if (testing::snapshotRow(result.snapshots, snapshot, row).find(text) != std::string::npos)
                rows.push_back(row);
        return rows;
    }
    static bool isMainMenu(const ProgramRunResult& result, const std::string& snapshot) {
        return cells(result, snapshot, 2, 2, 30) == kTitle && cells(result, snapshot, 10, 31, 17) == "  Select Function";
    }

    testing::TempDirectory directory;
};

TEST_F(ZeptolRun, CreditsThenTheMainMenu) {
    writeSettings();
    ProgramRunResult result = run("snap credits\nkey Enter\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "credits", 8, 27, 30), kTitle);
    EXPECT_EQ(cells(result, "credits", 10, 33, 32), "Written by the NIMBRA developers");
    EXPECT_EQ(cells(result, "credits", 12, 22, 44), "Published 1988 - 2026, free to use and share");
    EXPECT_EQ(cells(result, "credits", 14, 21, 39), "∙ Distributed with the NIMBRA package ∙");
    EXPECT_EQ(cells(result, "credits", 15, 21, 44), "∙ Updates and help: see the package README ∙");
    EXPECT_EQ(cells(result, "credits", 23, 24, 36), "Press a key or click to continue ...");
    EXPECT_EQ(attributeAt(result, "credits", 8, 27), "1F");
    EXPECT_EQ(attributeAt(result, "credits", 10, 33), "1E");
    EXPECT_EQ(attributeAt(result, "credits", 23, 24), "14");
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "menu", "zeptol/main-menu"));
    EXPECT_EQ(result.events, "exit 0\n");
}

TEST_F(ZeptolRun, EscapeTheRightButtonAndQuitAllEndTheProgram) {
    writeSettings();
    for (const std::string& leave : {std::string("key Esc\n"), std::string("click right\n"), item(4)}) {
        ProgramRunResult result = run("click left\n" + leave);
        EXPECT_EQ(result.status, 0) << leave << result.errors;
        EXPECT_EQ(result.events, "exit 0\n") << leave;
    }
}

// "ZEPHO.PRM" is looked for first: without both, only its screen shows (a second screen
// would wait for a key the script does not have, and end the run with status 3).
TEST_F(ZeptolRun, AMissingSettingsFileShowsTheErrorScreenAndEnds) {
    const struct {
        std::vector<std::string> present;
        const char* shownName;
        const char* firstHint;
    } cases[] = {
        {{"ZEPTOL.PRM"}, "   ZEPHO.PRM", "Run SELECT OPTIONS From The Main Menu;  -  OR"},
        {{}, "   ZEPHO.PRM", "Run SELECT OPTIONS From The Main Menu;  -  OR"},
        {{"ZEPHO.PRM"}, "  ZEPTOL.PRM", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownName);
        fs::remove(directory.path() / "ZEPHO.PRM");
        fs::remove(directory.path() / "ZEPTOL.PRM");
        for (const std::string& name : c.present)
            directory.write(name, name == "ZEPHO.PRM" ? ParameterFields().file() : kSampleExtensions);
        ProgramRunResult result = run("snap error\nkey Enter\n");
        EXPECT_EQ(result.status, 1) << result.errors;
        EXPECT_EQ(result.events, "exit 1\n");
        EXPECT_EQ(cells(result, "error", 12, 15, 52),
                  std::string("THE FILE YOU REQUESTED, ") + c.shownName + ", WAS NOT FOUND!");
        std::string hint = c.firstHint;
        EXPECT_EQ(cells(result, "error", 18, 19, static_cast<int>(hint.size()) + 1), hint + " ");
        EXPECT_EQ(cells(result, "error", 25, 68, 11), std::string(11, ' ')) << "no clock";
        // Besides the screen, one line on standard error: the file, where, and how to make it.
        std::string shown = c.shownName;
        std::string file = shown.substr(shown.find_first_not_of(' '));
        std::string start = "zeptol: " + file + " not found in " + fs::canonical(directory.path()).string() + ": ";
        EXPECT_EQ(result.errors.rfind(start, 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(file == "ZEPHO.PRM" ? "zepsetup" : "DATIMGTXTDOCBAK"), std::string::npos)
            << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
}

TEST_F(ZeptolRun, TheExtensionMenuOffersTheFiveExtensions) {
    writeSettings();
    ProgramRunResult result = run(kDeleteFiles + "snap extensions\nkey Esc\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "extensions", "zeptol/extension-menu"));
    EXPECT_TRUE(isMainMenu(result, "menu")) << "Escape in the extension menu";
}

// B.DAT is shown behind seven blanks and AB.DAT behind six, so B.DAT comes first.
TEST_F(ZeptolRun, ShorterNamesAreListedFirstAndTheChosenFileIsDeletedAtOnce) {
    writeSettings();
    writeFiles({"AB.DAT", "B.DAT"});
    ProgramRunResult result = run(kDeleteFiles + item(1) + "snap files\n" + item(1) + "snap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "files", 12, 26, 14), "       B.DAT  ");
    EXPECT_EQ(cells(result, "files", 13, 26, 14), "      AB.DAT  ");
    EXPECT_EQ(cells(result, "files", 14, 26, 30), "            Other             ");
    EXPECT_EQ(cells(result, "files", 15, 26, 30), "          Main Menu           ");
    EXPECT_EQ(filesLeft(), (std::set<std::string>{"AB.DAT", "ZEPHO.PRM", "ZEPTOL.PRM"}));
    EXPECT_TRUE(isMainMenu(result, "menu"));
    EXPECT_EQ(testing::eventCount(result.events, "beep"), 1);
}

// Where each path through the delete menus ends: what is left, and whether it beeped.
TEST_F(ZeptolRun, EachPathThroughTheDeleteMenusEndsInTheMainMenu) {
    const struct {
        std::string steps;  // from the extension menu on
        std::set<std::string> deleted;
        int beeps;
    } cases[] = {
        {item(1) + item(2), {"AB.DAT"}, 1},
        {item(1) + item(3) + "line ab.dat\n", {"AB.DAT"}, 1},
        {item(1) + item(3) + "line readme.doc\n", {"README.DOC"}, 1},
        {item(6) + "line doc\n" + item(1), {"README.DOC"}, 1},
        {item(1) + item(3) + "line\nkey Esc\n", {}, 0},
        {item(1) + item(3) + "line ab1dat\nline\nkey Esc\n", {}, 0},
        {item(1) + item(4), {}, 0},
        {item(1) + "key Esc\nkey Esc\n", {}, 0},
        {item(1) + "click right\n" + item(7), {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        writeSettings();
        writeFiles({"AB.DAT", "B.DAT", "README.DOC"});
        ProgramRunResult result = run(kDeleteFiles + c.steps + "snap menu\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(isMainMenu(result, "menu"));
        std::set<std::string> expected{"AB.DAT", "B.DAT", "README.DOC", "ZEPHO.PRM", "ZEPTOL.PRM"};
        for (const std::string& name : c.deleted) expected.erase(name);
        EXPECT_EQ(filesLeft(), expected);
        EXPECT_EQ(testing::eventCount(result.events, "beep"), c.beeps);
    }
}

// A typed name comes in capitals and finds its file whatever the case on disk; when
// several files answer to it, spelt differently in case, none is deleted and a notice
// says to choose the file from the list, which the extension menu then offers again.
// A single file spelt otherwise on disk is deleted, and a notice names it as it was.
TEST_F(ZeptolRun, ATypedNameDeletesOneFileOnlyWhenNoOtherSpellingAnswersToIt) {
    enum class Outcome { deletedAtOnce, deletedWithNotice, severalFiles };
    const struct {
        std::vector<std::string> files;
        std::string typed;
        std::set<std::string> deleted;
        Outcome outcome;
    } cases[] = {
        {{"MEMO.DAT", "AB.DAT"}, "memo.dat", {"MEMO.DAT"}, Outcome::deletedAtOnce},
        {{"memo.dat", "AB.DAT"}, "memo.dat", {"memo.dat"}, Outcome::deletedWithNotice},
        {{"Memo.Dat", "AB.DAT"}, "MeMo.dAt", {"Memo.Dat"}, Outcome::deletedWithNotice},
        {{"memo.dat", "Memo.dat", "AB.DAT"}, "memo.dat", {}, Outcome::severalFiles},
        {{"MEMO.DAT", "memo.dat", "AB.DAT"}, "MEMO.DAT", {}, Outcome::severalFiles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " among " + c.files.front() + ", " + c.files[1]);
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        writeSettings();
        writeFiles(c.files);
        std::string other = item(static_cast<int>(c.files.size()) + 1);
        ProgramRunResult result = run(kDeleteFiles + item(1) + other + "line " + c.typed +
                                      "\nsnap after\nkey Enter\nsnap next\nkey Esc\nsnap menu\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        std::set<std::string> expected{c.files.begin(), c.files.end()};
        expected.insert({"ZEPHO.PRM", "ZEPTOL.PRM"});
        for (const std::string& name : c.deleted) expected.erase(name);
        EXPECT_EQ(filesLeft(), expected);
        std::string typedAsShown = c.typed;
        for (char& letter : typedAsShown) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        switch (c.outcome) {
            case Outcome::severalFiles: {
                std::string first = "MORE THAN ONE FILE IS CALLED " + typedAsShown + "!";
                EXPECT_EQ(cells(result, "after", 12, 15, static_cast<int>(first.size())), first);
                EXPECT_EQ(cells(result, "after", 19, 14, 51), "Nothing Was Deleted: Choose The File From The List.");
                EXPECT_EQ(rowsHolding(result, "next", "Select extension"), std::vector<int>{8});
                break;
            }
            case Outcome::deletedWithNotice: {
                std::string first = "THE FILE " + *c.deleted.begin() + " WAS DELETED.";
                EXPECT_EQ(cells(result, "after", 12, 15, static_cast<int>(first.size())), first);
                EXPECT_TRUE(isMainMenu(result, "next"));
                break;
            }
            case Outcome::deletedAtOnce:
                EXPECT_TRUE(isMainMenu(result, "after"));
                break;
        }
    }
}

TEST_F(ZeptolRun, EscapeInTheFileMenuBringsBackTheExtensionMenu) {
    writeSettings();
    writeFiles({"B.DAT"});
    ProgramRunResult result =
        run(kDeleteFiles + item(1) + "snap files\nkey Esc\nsnap extensions\nkey Esc\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(rowsHolding(result, "files", "Select filename"), std::vector<int>{10});
    EXPECT_EQ(cells(result, "extensions", 5, 13, 56), "Select the target file extension you wish to search for:");
    EXPECT_EQ(rowsHolding(result, "extensions", "Select extension"), std::vector<int>{8});
    EXPECT_TRUE(isMainMenu(result, "menu"));
    EXPECT_EQ(filesLeft().count("B.DAT"), 1u);
}

// Eight plane files make two entries; the second deletes the four planes of frame 3.
TEST_F(ZeptolRun, FramesAreListedAndDeletedAsWholeFrames) {
    writeSettings();
    writeFrame('1');
    writeFrame('3');
    ProgramRunResult result = run(kDeleteFiles + item(2) + "snap files\n" + item(2) + "snap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "files", 12, 26, 14), " 1RADAR?.IMG  ");
    EXPECT_EQ(cells(result, "files", 13, 26, 14), " 3RADAR?.IMG  ");
    EXPECT_EQ(cells(result, "files", 14, 26, 30), "            Other             ");
    EXPECT_EQ(filesLeft(), (std::set<std::string>{"1RADAR0.IMG", "1RADAR1.IMG", "1RADAR2.IMG", "1RADAR3.IMG",
                                                  "ZEPHO.PRM", "ZEPTOL.PRM"}));
    EXPECT_TRUE(isMainMenu(result, "menu"));
}

// Each entry deletes exactly what it shows: a saved frame's entry the frame's four
// planes (in any case) and nothing else, every other file itself alone. Searches
// return names sorted, so "3A.IMG" comes before the planes of frame 3.
TEST_F(ZeptolRun, EachEntryDeletesExactlyTheFilesItStandsFor) {
    const std::vector<std::string> frame3{"3RADAR0.IMG", "3RADAR1.IMG", "3RADAR2.IMG", "3RADAR3.IMG"};
    auto with = [](std::vector<std::string> names, const std::vector<std::string>& more) {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    const struct {
        std::vector<std::string> files;
        int extension;  // item of the extension menu: 1 DAT, 2 IMG
        std::vector<std::string> listed;
        int chosen;
        std::set<std::string> deleted;
    } cases[] = {
        {{"1AB.IMG", "1AB.IMX"}, 2, {"1AB.IMG"}, 1, {"1AB.IMG"}},
        {{"ALPHA.IMG"}, 2, {"ALPHA.IMG"}, 1, {"ALPHA.IMG"}},
        {with({"3A.IMG"}, frame3), 2, {"3A.IMG", "3RADAR?.IMG"}, 2, {frame3.begin(), frame3.end()}},
        {with({"3A.IMG"}, frame3), 2, {"3A.IMG", "3RADAR?.IMG"}, 1, {"3A.IMG"}},
        {with({"3RADARS.IMG"}, frame3), 2, {"3RADAR?.IMG", "3RADARS.IMG"}, 1, {frame3.begin(), frame3.end()}},
        {with({"3RADARS.IMG"}, frame3), 2, {"3RADAR?.IMG", "3RADARS.IMG"}, 2, {"3RADARS.IMG"}},
        {{"3RADAR0.IMG", "3radar1.img", "3Radar2.Img", "3RADAR3.IMG", "3RADAR10.IMG"}, 2,
         {"3RADAR?.IMG", "3RADAR10.IMG"}, 1, {"3RADAR0.IMG", "3radar1.img", "3Radar2.Img", "3RADAR3.IMG"}},
        // Another spelling of a plane file is a file of its own, as other spellings of
        // a data file are: the frame's entry stands for the planes spelled in capitals.
        {with({"3radar0.img", "3radar1.img", "3radar2.img", "3radar3.img"}, frame3), 2,
         {"3RADAR?.IMG", "3radar0.img", "3radar1.img", "3radar2.img", "3radar3.img"}, 1, {frame3.begin(), frame3.end()}},
        {with({"3radar0.img"}, frame3), 2, {"3RADAR?.IMG", "3radar0.img"}, 1, {frame3.begin(), frame3.end()}},
        {with({"3radar0.img"}, frame3), 2, {"3RADAR?.IMG", "3radar0.img"}, 2, {"3radar0.img"}},
        {{"B.DAT", "b.dat", "B.Dat"}, 1, {"B.DAT", "B.Dat", "b.dat"}, 2, {"B.Dat"}},
        {{"b.dat", "B.Dat"}, 1, {"B.DAT", "b.dat"}, 1, {"B.Dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.front() + ", entry " + std::to_string(c.chosen));
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        writeSettings();
        writeFiles(c.files);
        ProgramRunResult result = run(kDeleteFiles + item(c.extension) + "snap files\n" + item(c.chosen) + "snap menu\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        std::vector<int> header = rowsHolding(result, "files", "Select filename");
        ASSERT_EQ(header.size(), 1u) << "the file menu";
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            int row = header[0] + 2 + static_cast<int>(i);
            std::string shown = cells(result, "files", row, 26, 12);
            EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), c.listed[i]) << "row " << row;
        }
        EXPECT_EQ(cells(result, "files", header[0] + 2 + static_cast<int>(c.listed.size()), 26, 30),
                  "            Other             ");
        std::set<std::string> expected{c.files.begin(), c.files.end()};
        expected.insert({"ZEPHO.PRM", "ZEPTOL.PRM"});
        for (const std::string& name : c.deleted) expected.erase(name);
        EXPECT_EQ(filesLeft(), expected);
        EXPECT_TRUE(isMainMenu(result, "menu"));
        EXPECT_EQ(testing::eventCount(result.events, "beep"), 1);
    }
}

TEST_F(ZeptolRun, TwentyTextFilesGiveFifteenEntriesThenOtherAndMainMenu) {
    writeSettings();
    for (char letter = 'A'; letter < 'A' + 20; ++letter) writeFiles({std::string(1, letter) + ".TXT"});
    ProgramRunResult result = run(kDeleteFiles + item(3) + "snap files\nkey Up\nkey Enter\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    std::vector<int> files = rowsHolding(result, "files", ".TXT  ");
    ASSERT_EQ(files.size(), 15u);
    EXPECT_EQ(cells(result, "files", files.front(), 26, 12), "       A.TXT");
    EXPECT_EQ(cells(result, "files", files.back(), 26, 12), "       O.TXT");
    EXPECT_EQ(rowsHolding(result, "files", "            Other             "), std::vector<int>{files.back() + 1});
    EXPECT_EQ(rowsHolding(result, "files", "          Main Menu           "), std::vector<int>{files.back() + 2});
    EXPECT_TRUE(isMainMenu(result, "menu")) << "the last entry is Main Menu";
    EXPECT_EQ(filesLeft().size(), 22u);
}

// The refusal stands for two seconds: the clock, painted every 18 ticks on this
// screen too, has gone on two seconds when the entry is asked for again.
TEST_F(ZeptolRun, AnOtherExtensionMustBeThreeLetters) {
    writeSettings();
    writeFiles({"B.DAT"});
    ProgramRunResult result =
        run(kDeleteFiles + item(6) + "snap prompt\nline ab\nsnap again\nline dat\nsnap files\nkey Esc\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "prompt", 6, 18, 39), "Enter the target extention (3 letters) ");
    EXPECT_EQ(cells(result, "prompt", 25, 68, 11), std::string(11, ' '));
    EXPECT_EQ(cells(result, "again", 6, 18, 63), "Enter the target extention (3 letters)" + std::string(25, ' '));
    EXPECT_EQ(cells(result, "again", 12, 1, 80), std::string(80, ' '));
    EXPECT_EQ(cells(result, "again", 25, 68, 11), "02:07:03 pm");
    EXPECT_EQ(cells(result, "files", 12, 26, 14), "       B.DAT  ");
    EXPECT_EQ(testing::eventCount(result.events, "locks 60"), 1);
    EXPECT_EQ(testing::eventCount(result.events, "locks 00"), 1);
}

TEST_F(ZeptolRun, AnExtensionWithoutFilesShowsANoticeThenTheExtensionMenu) {
    writeSettings();
    ProgramRunResult result = run(kDeleteFiles + item(5) + "snap notice\nkey x\nsnap extensions\nkey Esc\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "notice", 10, 16, 51), "No files with the extension .BAK exist at this time");
    EXPECT_EQ(cells(result, "notice", 12, 21, 41), "Please select another extension and retry");
    EXPECT_EQ(cells(result, "notice", 15, 19, 45), std::string(45, '~'));
    EXPECT_EQ(cells(result, "notice", 23, 26, 29), "Press a key or click to retry");
    EXPECT_EQ(attributeAt(result, "notice", 10, 16), "1E");  // the text colour on the menu background
    EXPECT_EQ(attributeAt(result, "notice", 23, 26), "6F");
    EXPECT_EQ(rowsHolding(result, "extensions", "Select extension"), std::vector<int>{8});
    EXPECT_EQ(testing::eventCount(result.events, "beep"), 1);
}

// What is kept, the notice naming the file kept and why, and a prompt that says the key
// leads back (to the main menu): a file whose mode lets no one write it (the old
// read-only attribute, kept even by root), a frame with such a plane (kept whole), and
// a file the system refuses to delete.
TEST_F(ZeptolRun, AFileThatCannotBeDeletedIsKeptAndTheNoticeSaysWhy) {
    const std::vector<std::string> frame3{"3RADAR0.IMG", "3RADAR1.IMG", "3RADAR2.IMG", "3RADAR3.IMG"};
    const struct {
        std::vector<std::string> files;
        std::string readOnly;
        int extension;
        const char* named;
        const char* reason;
        const char* second;
    } cases[] = {
        {{"B.DAT"}, "B.DAT", 1, "THE FILE B.DAT, COULD NOT BE DELETED!", "It Is Read-Only: It May Not Be Written To.", ""},
        {frame3, "3RADAR2.IMG", 2, "THE FILE 3RADAR2.IMG, COULD NOT BE DELETED!",
         "It Is Read-Only: It May Not Be Written To.", "Nothing Of The Frame Was Deleted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readOnly);
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        writeSettings();
        writeFiles(c.files);
        fs::permissions(directory.path() / c.readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        ProgramRunResult result = run(kDeleteFiles + item(c.extension) + item(1) + "snap notice\nkey x\nsnap menu\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        std::string named = c.named;
        EXPECT_EQ(cells(result, "notice", 12, 15, static_cast<int>(named.size())), named);
        std::string reason = c.reason;
        EXPECT_EQ(cells(result, "notice", 18, 19, static_cast<int>(reason.size()) + 1), reason + " ");
        std::string second = c.second;
        EXPECT_EQ(cells(result, "notice", 19, 19, static_cast<int>(second.size()) + 1), second + " ");
        EXPECT_EQ(cells(result, "notice", 23, 26, 31), "Press a key or click to return ");
        EXPECT_EQ(attributeAt(result, "notice", 12, 15), "4E");
        EXPECT_EQ(attributeAt(result, "notice", 23, 26), "6F");
        EXPECT_TRUE(isMainMenu(result, "menu"));
        std::set<std::string> expected{c.files.begin(), c.files.end()};
        expected.insert({"ZEPHO.PRM", "ZEPTOL.PRM"});
        EXPECT_EQ(filesLeft(), expected);
        EXPECT_EQ(testing::eventCount(result.events, "beep"), 1) << "the notice's beep alone";
    }
}

// A file the system keeps: for root an immutable file, which may not be written either
// and so counts as read-only; otherwise one in a directory closed to writing, where
// the system's own refusal is the reason given.
TEST_F(ZeptolRun, AFileTheSystemKeepsGivesTheReason) {
    writeSettings();
    writeFiles({"B.DAT"});
    testing::UndeletableFile keep(directory.path() / "B.DAT");
    if (!keep.active()) GTEST_SKIP() << "no way to keep a file from being deleted here";
    ProgramRunResult result = run(kDeleteFiles + item(1) + item(1) + "snap notice\nkey x\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "notice", 12, 15, 37), "THE FILE B.DAT, COULD NOT BE DELETED!");
    std::string reason = geteuid() == 0 ? "It Is Read-Only: It May Not Be Written To."
                                        : "The Directory Does Not Allow Deleting Its Files.";
    EXPECT_EQ(cells(result, "notice", 18, 19, static_cast<int>(reason.size())), reason);
    EXPECT_EQ(cells(result, "notice", 23, 26, 30), "Press a key or click to return");
    EXPECT_TRUE(isMainMenu(result, "menu"));
    EXPECT_TRUE(fs::exists(directory.path() / "B.DAT"));
}

// A frame is deleted whole or not at all: when one plane cannot be deleted, none is,
// and the notice says so. As an ordinary user in a sticky directory (as /tmp is) where
// plane 2 belongs to another user; as root, where plane 2 is marked immutable.
TEST_F(ZeptolRun, AFrameThatCannotBeWhollyDeletedIsKeptWhole) {
    const std::vector<std::string> frame3{"3RADAR0.IMG", "3RADAR1.IMG", "3RADAR2.IMG", "3RADAR3.IMG"};
    const std::string script = kDeleteFiles + item(2) + item(1) + "snap notice\nkey x\nsnap menu\nkey Esc\n";
    const struct {
        bool asRoot;
        const char* reason;
    } cases[] = {
        {false, "The System Does Not Allow Deleting It."},
        {true, "It Is Read-Only: It May Not Be Written To."},
    };
    if (geteuid() != 0) GTEST_SKIP() << "a plane of another user, or an immutable one, takes root to make";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asRoot ? "as root" : "as an ordinary user");
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        writeSettings();
        writeFiles(frame3);
        std::optional<ProgramRunResult> result;
        if (c.asRoot) {
            testing::UndeletableFile keep(directory.path() / "3RADAR2.IMG");
            if (!keep.active()) GTEST_SKIP() << "this file system cannot mark a file immutable";
            result = run(script);
        } else {
            fs::permissions(directory.path(), fs::perms::all | fs::perms::sticky_bit);
            for (const std::string& plane : frame3) {
                fs::permissions(directory.path() / plane, fs::perms::all);
                if (plane != "3RADAR2.IMG") {
                    ASSERT_EQ(chown((directory.path() / plane).c_str(), 65534, 65534), 0);
                }
            }
            std::optional<bool> ran = testing::runUnprivileged([&] {
                result = run(script);
                return result->status == 0;
            });
            ASSERT_TRUE(ran.has_value()) << "no ordinary user could be had";
            EXPECT_TRUE(*ran);
            result = ProgramRunResult{0, directory.path() / "snapshots", "", "", ""};
        }
        EXPECT_EQ(cells(*result, "notice", 12, 15, 43), "THE FILE 3RADAR2.IMG, COULD NOT BE DELETED!");
        EXPECT_EQ(cells(*result, "notice", 18, 19, static_cast<int>(std::string(c.reason).size())), c.reason);
        EXPECT_EQ(cells(*result, "notice", 19, 19, 33), "Nothing Of The Frame Was Deleted.");
        EXPECT_TRUE(isMainMenu(*result, "menu"));
        std::set<std::string> expected{frame3.begin(), frame3.end()};
        expected.insert({"ZEPHO.PRM", "ZEPTOL.PRM"});
        EXPECT_EQ(filesLeft(), expected);
    }
}

// A typed name deletes the file it stands for whatever its case; when no file is
// spelled so, a notice names the file that went as it was called on disk. The entry
// has Caps Lock on, so letters typed arrive in capitals.
TEST_F(ZeptolRun, ATypedNameSpelledOtherwiseNamesTheFileDeleted) {
    const struct {
        const char* onDisk;
        const char* typed;
        const char* shown;  // the name as the entry shows it
        bool notice;
    } cases[] = {
        {"Notes.Dat", "notes.dat", "NOTES.DAT", true},
        {"NOTES.DAT", "nOTES.dAT", "NOTES.DAT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const auto& entry : fs::directory_iterator(directory.path())) fs::remove_all(entry.path());
        writeSettings();
        writeFiles({c.onDisk, "OTHER.DAT"});
        ProgramRunResult result =
            run(kDeleteFiles + item(1) + item(3) + "line " + c.typed + "\nsnap after\nkey x\nsnap menu\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(filesLeft(), (std::set<std::string>{"OTHER.DAT", "ZEPHO.PRM", "ZEPTOL.PRM"}));
        if (c.notice) {
            EXPECT_EQ(cells(result, "after", 12, 15, 31), std::string("THE FILE ") + c.onDisk + " WAS DELETED.");
            EXPECT_EQ(cells(result, "after", 18, 19, 35), std::string("No File Is Named ") + c.shown + " Exactly.");
            EXPECT_EQ(cells(result, "after", 23, 26, 30), "Press a key or click to return");
            EXPECT_TRUE(isMainMenu(result, "menu"));
        } else {
            EXPECT_TRUE(isMainMenu(result, "after")) << "deleted at once, as a listed file";
        }
    }
}

// The frame stays for the delay, with nothing looked at, then the main menu comes back
// on the text screen with the clock running: 36 ticks later it reads a second more
// than the main menu did before, 18 ticks after that one more again.
TEST_F(ZeptolRun, TheChosenFrameIsShownForTheDelayThenTheMainMenuReturns) {
    const struct {
        std::string keys;  // on the frame menu
        char beeps;
        const char* clockAfter;
        int beepCount;
    } cases[] = {
        {item(2), 'S', "02:07:02 pm", 1},
        {item(2), 'Q', "02:07:02 pm", 0},
        {"key Esc\n", 'S', "02:07:01 pm", 0},
        {"key Up\nkey Enter\n", 'S', "02:07:01 pm", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ParameterFields fields;
        fields.delay = "036";
        writeSettings(fields.beepMode(c.beeps));
        writeFrame('2');
        writeFrame('5');
        ProgramRunResult result = run(kFrameReplay + "snap frames\n" + c.keys + "snap menu\nwait 18\nsnap later\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(cells(result, "frames", 12, 26, 11), "2RADAR?.IMG");
        EXPECT_EQ(cells(result, "frames", 13, 26, 11), "5RADAR?.IMG");
        EXPECT_EQ(cells(result, "frames", 14, 26, 28), "         Main Menu          ");
        EXPECT_TRUE(isMainMenu(result, "menu"));
        EXPECT_FALSE(fs::exists(result.snapshots / "menu.png")) << "the main menu is on the text screen";
        EXPECT_EQ(cells(result, "menu", 25, 68, 11), c.clockAfter);
        EXPECT_NE(cells(result, "later", 25, 68, 11), c.clockAfter) << "the clock runs";
        EXPECT_EQ(testing::eventCount(result.events, "beep"), c.beepCount);
    }
}

TEST_F(ZeptolRun, WithoutFramesTheNoticeThenTheMainMenu) {
    writeSettings();
    ProgramRunResult result = run(kFrameReplay + "snap notice\nkey x\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "notice", 10, 18, 48), "No saved frames (?RADAR?.IMG) exist at this time");
    EXPECT_TRUE(isMainMenu(result, "menu"));
    EXPECT_EQ(testing::eventCount(result.events, "beep"), 1);
}

// The shell may rewrite either settings file: both are read again. A file the shell
// removed leaves the values in use.
TEST_F(ZeptolRun, TheShellIsFollowedByBothSettingsFilesReadAgain) {
    const std::string rewrite = "printf '%s\\r\\n' '" + ParameterFields().colour(8, 4).record() +
                                "' > ZEPHO.PRM\nprintf 'BAKDOCTXTIMGDAT\\r\\n' > ZEPTOL.PRM\n";
    const struct {
        std::string script;
        const char* background;  // of the main menu after the shell, with the clock
        const char* firstExtension;
    } cases[] = {
        {rewrite, "4F", "     .BAK       "},
        {"rm ZEPHO.PRM ZEPTOL.PRM\n", "1F", "     .DAT       "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        writeSettings();
        directory.write("DOSSHELL.BAT", c.script);
        ProgramRunResult result =
            run("key Enter\n" + item(3) + "snap after\n" + item(1) + "snap extensions\nkey Esc\nkey Esc\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(testing::eventCount(result.events, "run /bin/sh DOSSHELL.BAT"), 1) << result.events;
        EXPECT_TRUE(isMainMenu(result, "after"));
        EXPECT_EQ(attributeAt(result, "after", 1, 1), c.background);
        EXPECT_EQ(attributeAt(result, "after", 25, 68), c.background);
        EXPECT_EQ(cells(result, "extensions", 10, 32, 16), c.firstExtension);
        EXPECT_EQ(testing::eventCount(result.events, "beep"), 1);
    }
}

TEST_F(ZeptolRun, WithoutDosshellBatTheErrorScreenThenTheMainMenu) {
    writeSettings();
    ProgramRunResult result = run("key Enter\n" + item(3) + "snap error\nkey Enter\nsnap menu\nkey Esc\n");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cells(result, "error", 12, 15, 52), "THE FILE YOU REQUESTED, DOSSHELL.BAT, WAS NOT FOUND!");
    EXPECT_TRUE(isMainMenu(result, "menu"));
    EXPECT_EQ(result.events.find("run "), std::string::npos);
}

}  // namespace
}  // namespace nimbra
