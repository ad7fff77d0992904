/*
 * Runs selectDataFile with scripted keys and clicks and checks what it leaves in dataFileName and
 * returnToMainMenu, the two fields that carry the choice to its caller. Each case builds its own
 * PlotterFixture from a script, writes the files the menu is to list, and then calls run. Pictures
 * taken by `snap` in the script are read back row by row.
 */
#include "plotter/DataFileSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileFeatureFixture.h"

namespace nimbra {
namespace {

using testing::cellsOf;
using testing::PlotterFixture;

TEST(DataFileSelection, TheChoiceSetsTheDataFile) {
    struct Case {
        const char* script;
        const char* dataFileName;
        bool returnToMainMenu;
    };
    // The files are listed by name, so A.DAT comes first though it is written second, and row 13
    // holds MAY12.DAT. Escape and a right click empty the name; Main Menu keeps the old one and
    // sets the flag instead. A typed name is kept as typed, even where the file's own name differs
    // in case.
    const Case cases[] = {
        {"key Enter", "A.DAT", false},
        {"key Down\nkey Enter", "MAY12.DAT", false},
        {"click left 13 30", "MAY12.DAT", false},
        {"key Esc", "", false},
        {"click right", "", false},
        {"key Up\nkey Enter", "OLD.DAT", true},
        {"key Up\nkey Up\nkey Enter\nline sub/may12.dat", "sub/may12.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PlotterFixture f(c.script);
        f.directory().write("MAY12.DAT", "1,2,3\r\n");
        f.directory().write("A.DAT", "1,2,3\r\n");
        f.directory().write("sub/MAY12.DAT", "1,2,3\r\n");
        // An old name is set beforehand so that a name emptied by the selection can be told from
        // one left alone.
        f.plotter.dataFileName = "OLD.DAT";
        ASSERT_EQ(f.run(selectDataFile), 0);
        EXPECT_EQ(f.plotter.dataFileName, c.dataFileName);
        EXPECT_EQ(f.plotter.returnToMainMenu, c.returnToMainMenu);
        EXPECT_TRUE(f.headless.events().empty()) << "no error screen, no beep";
    }
}

// A.DAT is given the later time and still comes first: the order follows the names, not the dates.
// Names are right-aligned in twelve columns and years show two digits.
TEST(DataFileSelection, TheMenuListsTheFilesThenOtherAndMainMenu) {
    PlotterFixture f("snap menu\nkey Esc");
    f.directory().write("MAY12.DAT", "1");
    f.directory().write("A.DAT", "1");
    testing::setModificationTime(f.directory().path() / "A.DAT", 2001, 1, 9, 8, 5);
    testing::setModificationTime(f.directory().path() / "MAY12.DAT", 1988, 3, 5, 14, 7);
    ASSERT_EQ(f.run(selectDataFile), 0);
    EXPECT_EQ(cellsOf(f.row("menu", 10), 26, 30), "     Select /L Data File      ");
    EXPECT_EQ(cellsOf(f.row("menu", 12), 26, 30), "       A.DAT  01/09/01  08:05 ");
    EXPECT_EQ(cellsOf(f.row("menu", 13), 26, 30), "   MAY12.DAT  03/05/88  14:07 ");
    EXPECT_EQ(cellsOf(f.row("menu", 14), 26, 30), "            Other             ");
    EXPECT_EQ(cellsOf(f.row("menu", 15), 26, 30), "          Main Menu           ");
}

TEST(DataFileSelection, ATypedNameThatIsNotThereShowsTheErrorScreenAndStays) {
    PlotterFixture f("key Up\nkey Up\nkey Enter\nsnap asked\nline nofile.dat\nsnap missing\nkey x");
    f.directory().write("A.DAT", "1");
    ASSERT_EQ(f.run(selectDataFile), 0);
    EXPECT_EQ(cellsOf(f.row("asked", 10), 20, 42), "WHAT IS THE NAME OF YOUR DATA FILE TO PLOT");
    EXPECT_EQ(cellsOf(f.row("asked", 11), 20, 21), "Drive:\\Path\\Filename ");
    EXPECT_NE(f.row("missing", 12).find("THE FILE YOU REQUESTED,   nofile.dat, WAS NOT FOUND!"), std::string::npos);
    // The missing name stays set after the error screen, so a caller that checks the file again
    // will complain a second time.
    EXPECT_EQ(f.plotter.dataFileName, "nofile.dat");
    EXPECT_FALSE(f.plotter.returnToMainMenu);
}

// A.TXT does not count as a data file. The notice beeps once, and after a key the main menu is
// asked for with the old name untouched.
TEST(DataFileSelection, WithoutDataFilesANoticeLeadsToTheMainMenu) {
    PlotterFixture f("snap notice\nkey x");
    f.directory().write("A.TXT", "1");
    f.plotter.dataFileName = "OLD.DAT";
    ASSERT_EQ(f.run(selectDataFile), 0);
    EXPECT_EQ(cellsOf(f.row("notice", 10), 21, 40), "No data files (*.DAT) exist at this time");
    EXPECT_EQ(cellsOf(f.row("notice", 12), 26, 30), "Please download data and retry");
    EXPECT_EQ(cellsOf(f.row("notice", 23), 26, 29), "Press a key or click to retry");
    EXPECT_TRUE(f.plotter.returnToMainMenu);
    EXPECT_EQ(f.plotter.dataFileName, "OLD.DAT");
    EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
}

// Forty files scroll in the menu; each one can be reached and chosen.
TEST(DataFileSelection, EveryOneOfFortyFilesCanBeChosen) {
    // The zero before a single digit makes the order by name the order by number, so entry i of
    // the menu is file i.
    auto nameOf = [](int i) { return std::string("D") + (i < 10 ? "0" : "") + std::to_string(i) + ".DAT"; };
    struct Case {
        std::string script;
        int chosen;
    };
    std::vector<Case> cases;
    for (int i = 1; i <= 40; ++i) {
        std::string script;
        for (int step = 1; step < i; ++step) script += "key Down\n";
        cases.push_back({script + "key Enter", i});
    }
    // Up from the first entry wraps to Main Menu, then Other, then file 40. PgDn moves on by 21
    // entries, from 1 to 22. Row 10 shows the seventh file of a page: 7 at first, and 22 + 6 = 28
    // after PgDn.
    cases.push_back({"key Up\nkey Up\nkey Up\nkey Enter", 40});
    cases.push_back({"key PgDn\nkey Enter", 22});
    cases.push_back({"click left 10 30", 7});
    cases.push_back({"key PgDn\nclick left 10 30", 28});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PlotterFixture f(c.script);
        for (int i = 1; i <= 40; ++i) f.directory().write(nameOf(i), "1");
        ASSERT_EQ(f.run(selectDataFile), 0);
        EXPECT_EQ(f.plotter.dataFileName, nameOf(c.chosen));
    }
}

}  // namespace
}  // namespace nimbra
