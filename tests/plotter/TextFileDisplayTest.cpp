/*
 * Drives displayTextFile with scripted keys and typed lines, then compares what the screen held at
 * each named snapshot. A fixture takes the whole script first, the text files are written into its
 * directory next, and only then does run start the menus. Afterwards the tests read rows of the
 * snapshots by line and column, along with the recorded events and the state left in the plotter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileFeatureFixture.h"
#include "plotter/TextFileDisplay.h"

namespace nimbra {
namespace {

using testing::cellsOf;
using testing::PlotterFixture;

// Text files of the extension DOC (the first item): snapshots are .txt files
// themselves, so the tests look for other extensions.
struct DisplayFixture : PlotterFixture {
    // The files are written out of name order on purpose of the listing checks: the menu is
    // expected to give NOTES, READM, README.
    explicit DisplayFixture(const std::string& script) : PlotterFixture(script) {
        directory().write("README.DOC", "The read-me file\r\n");
        directory().write("NOTES.DOC", "Some notes\r\n");
        directory().write("READM.DOC", "Five and three\r\n");
    }
};

TEST(TextFileDisplay, TheExtensionMenuOffersTheConfiguredExtensions) {
    DisplayFixture f("snap extensions\nkey Esc");
    ASSERT_EQ(f.run(displayTextFile), 0);
    EXPECT_EQ(cellsOf(f.row("extensions", 5), 13, 56), "Select the target file extension you wish to search for:");
    EXPECT_EQ(cellsOf(f.row("extensions", 9), 32, 16), "Select extension");
    const char* items[] = {"     .DOC       ", "     .TXT       ", "     .BUL       ", "     Other      ",
                           "   Main Menu    "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cellsOf(f.row("extensions", 11 + i), 32, 16), items[i]) << "item " << i + 1;
    EXPECT_TRUE(f.headless.events().empty());
}

// Where each path through the menus ends: the file shown, or the main menu.
TEST(TextFileDisplay, AFileIsChosenFromTheListOrTyped) {
    struct Case {
        const char* script;
        const char* firstLineShown;  // empty: no file shown
    };
    // Up on the first item wraps to the last, so in either menu one Up reaches the main menu entry
    // and two reach the entry for typing. A name typed without its dot is split before the last
    // three letters: readmedoc opens READM.DOC.
    const Case cases[] = {
        {"key Enter\nkey Enter", "Some notes"},
        {"key Enter\nkey Down\nkey Enter", "Five and three"},
        {"key Enter\nkey Up\nkey Up\nkey Enter\nline readme.doc", "The read-me file"},
        {"key Enter\nkey Up\nkey Up\nkey Enter\nline readmedoc", "Five and three"},
        {"key Down\nkey Down\nkey Down\nkey Enter\nline doc\nkey Enter", "Some notes"},
        {"key Enter\nkey Up\nkey Enter", ""},
        {"key Enter\nkey Esc\nkey Esc", ""},
        {"key Enter\nkey Up\nkey Up\nkey Enter\nkey Enter\nkey Up\nkey Enter", ""},
        {"key Up\nkey Enter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // If a file is on screen, the added steps snapshot it and leave it. If the menus have
        // already returned, they stay unused and no shown.txt appears.
        DisplayFixture f(std::string(c.script) + "\nsnap shown\nkey Esc");
        int status = f.run(displayTextFile);
        std::string shown = c.firstLineShown;
        ASSERT_EQ(status, 0);
        if (shown.empty()) {
            EXPECT_FALSE(std::filesystem::exists(f.directory().path() / "shown.txt")) << "returned before the snapshot";
            EXPECT_EQ(f.plotter.textLines.lineCount, 1);
        } else {
            // The whole 80-column row is compared, so "Some notes" must be followed by 70 blanks
            // with nothing left over from the menu.
            EXPECT_EQ(f.row("shown", 1), shown + std::string(80 - shown.size(), ' '));
            EXPECT_EQ(f.headless.events().back(), "beep");
        }
    }
}

TEST(TextFileDisplay, AnExtensionWithoutFilesShowsANoticeAndTheMenuAgain) {
    DisplayFixture f("key Down\nkey Down\nkey Enter\nsnap notice\nkey x\nsnap again\nkey Esc");
    ASSERT_EQ(f.run(displayTextFile), 0);
    EXPECT_EQ(cellsOf(f.row("notice", 10), 16, 51), "No files with the extension .BUL exist at this time");
    EXPECT_EQ(cellsOf(f.row("notice", 12), 21, 41), "Please select another extension and retry");
    EXPECT_EQ(cellsOf(f.row("notice", 23), 26, 29), "Press a key or click to retry");
    // An attribute row takes 161 characters, two for each of 80 cells and a line end, so row 10
    // starts at 9 * 161 = 1449 and four characters cover its first two cells.
    EXPECT_EQ(f.directory().read("notice.attr").substr(9 * 161, 4), "1A1A");  // text colour on the menu background
    EXPECT_EQ(cellsOf(f.row("again", 11), 32, 16), "     .DOC       ");
    EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
}

TEST(TextFileDisplay, AnOtherExtensionIsTypedAtItsPrompt) {
    // The two letters of "ab" are too few, so the prompt stays and takes "doc" next, which finds
    // the .DOC files although typed in small letters.
    DisplayFixture f("key Up\nkey Up\nkey Enter\nsnap prompt\nline ab\nline doc\nsnap files\nkey Esc\nkey Esc");
    ASSERT_EQ(f.run(displayTextFile), 0);
    EXPECT_EQ(cellsOf(f.row("prompt", 6), 18, 38), "Enter the target extention (3 letters)");
    EXPECT_EQ(cellsOf(f.row("files", 9), 26, 30), "       Select filename        ");
    EXPECT_EQ(cellsOf(f.row("files", 11), 26, 14), "   NOTES.DOC  ");
    EXPECT_EQ(f.headless.events(), (std::vector<std::string>{"locks 60", "locks 00"}));
}

TEST(TextFileDisplay, FifteenFilesOfSixteenAreListed) {
    // The first file is already selected, so 14 steps down reach the fifteenth, O.DOC.
    std::string script;
    for (int i = 1; i < 15; ++i) script += "key Down\n";
    // The plain fixture is used because the three files of DisplayFixture would join the list and
    // shift the positions.
    PlotterFixture f("key Enter\n" + script + "key Enter\nsnap shown\nkey Esc");
    for (char letter = 'A'; letter < 'A' + 16; ++letter)
        f.directory().write(std::string(1, letter) + ".DOC", std::string("File ") + letter + "\r\n");
    ASSERT_EQ(f.run(displayTextFile), 0);
    EXPECT_EQ(cellsOf(f.row("shown", 1), 1, 7), "File O ");
    // Fifteen files and the two closing entries, for typing a name and for the main menu, make 17;
    // P.DOC is left out.
    EXPECT_EQ(f.plotter.common.menus.menuItemCounts[6], 17);
}

}  // namespace
}  // namespace nimbra
