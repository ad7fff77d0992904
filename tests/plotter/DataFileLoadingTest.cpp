/*
 * Exercises the way of a data file from a name to a picture: checkEchoFile judges the name,
 * loadEchoFile and readEchoFile fill the echo list, and displayDataFile runs the whole course,
 * ending in a plot or an error screen. The tests write small files into the fixture's temporary
 * directory and then look at the list, the text rows, the snapshots and the recorded beeps. A test
 * whose screens wait for keys first calls restart with a key script, and sets dataFileName or
 * writes its files after that.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "PlotFixture.h"
#include "displays/headless/Snapshot.h"
#include "host/PngReader.h"
#include "plotter/DataFileLoading.h"
#include "plotter/StartUp.h"
#include "plotter/ZephoMenus.h"
#include "support/Golden.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::cellHasColour;
using testing::kCaptionColour;

class DataFileLoading : public testing::PlotFixture {
protected:
    const testing::TempDirectory& directory() { return headless().directory(); }
    // Row and column count from 1, as screen positions do, hence the `column - 1`. Trailing blanks
    // are cut; on a blank row find_last_not_of gives npos, which plus 1 wraps to 0, so the result
    // is empty.
    std::string rowFrom(int row, int column) {
        std::string text = headless().textRow(row).substr(static_cast<std::size_t>(column - 1));
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

// The capacity comes from the byte count, not from the items: the content is 47 bytes long, so
// there is room for 50 samples although four are kept.
TEST_F(DataFileLoading, TheListIsSizedFromTheFileAndFilledInFileOrder) {
    std::string content = "030588\r\n3853453,4004102\r\nNOT AN ITEM\r\n0000001\r\n";
    directory().write("STORM.DAT", content);
    ASSERT_TRUE(loadEchoFile(plotter(), "STORM.DAT"));
    EXPECT_EQ(plotter().echoes.capacity, content.size() + 3);
    EXPECT_GE(plotter().echoes.samples.capacity(), content.size() + 3);
    ASSERT_EQ(plotter().echoes.count, 4u);
    // The date header 030588 passes as an all-digit item and takes the first place, its last digit
    // 8 becoming the level. The words are skipped, so 0000001 lands at index 3 with longitude 0 +
    // 50.
    EXPECT_EQ(plotter().echoes.samples[0].level, 8.0f);
    EXPECT_EQ(plotter().echoes.samples[1].latitude, 38.5f);
    EXPECT_EQ(plotter().echoes.samples[3].longitude, 50.0f);
}

// The file is read into a block of its exact size: a last item that the file ends in,
// without a line end, is read to the file's last byte and not one past it.
TEST_F(DataFileLoading, AFileEndingWithoutALineEndLoadsEveryItem) {
    struct Case {
        const char* what;
        std::string content;
        std::size_t count;
    };
    // An item cut short by the end of the file still counts if it is all digits, and a quoted item
    // needs no closing quote. A final comma or final blanks add no empty item. The 300 ones are
    // split after 255 characters into items of 255 and 45, which with the first item makes three.
    const Case cases[] = {
        {"after an item", "3853453,4004102", 2},
        {"in blanks after an item", "3853453,4004102  ", 2},
        {"after a comma", "3853453,", 1},
        {"in the middle of an item", "3853453,40041", 2},
        {"in a quoted item", "3853453,\"40041", 2},
        {"after a quoted item", "3853453,\"4004102\"", 2},
        {"in an item of words", "3853453,NOT AN IT", 1},
        {"in an item longer than 255 characters", "3853453," + std::string(300, '1'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        directory().write("STORM.DAT", c.content);
        ASSERT_TRUE(loadEchoFile(plotter(), "STORM.DAT"));
        ASSERT_EQ(plotter().echoes.count, c.count);
        EXPECT_EQ(plotter().echoes.samples[0].latitude, 38.5f);
    }
}

// The loading screen is still in text memory after the load returns. It is compared in characters
// and in attributes, so a change of colour alone fails too.
TEST_F(DataFileLoading, TheLoadingScreen) {
    directory().write("STORM.DAT", "3853453\r\n");
    ASSERT_TRUE(loadEchoFile(plotter(), "STORM.DAT"));
    EXPECT_TRUE(testing::matchesGolden("zepho/loading", textSnapshot(headless().machine().text),
                                       attributeSnapshot(headless().machine().text)));
}

// The first file gives four samples and the second two. Appending would leave six, and resetting
// the count alone would leave a longer vector behind, so both numbers are checked.
TEST_F(DataFileLoading, ALoadReplacesThePreviousList) {
    directory().write("A.DAT", "1,3853453,3853453,3853453\r\n");
    directory().write("B.DAT", "1,4004102\r\n");
    ASSERT_TRUE(loadEchoFile(plotter(), "A.DAT"));
    ASSERT_TRUE(loadEchoFile(plotter(), "B.DAT"));
    EXPECT_EQ(plotter().echoes.count, 2u);
    EXPECT_EQ(plotter().echoes.samples.size(), 2u);
}

// The last part of a name matches whatever its case, for files and directories alike, with a
// relative or an absolute path. A name in a directory that does not exist is reported as missing,
// the same as a missing file.
TEST_F(DataFileLoading, WhatCanBeLoaded) {
    directory().write("STORM.DAT", "3853453\r\n");
    directory().write("sub/Lower.dat", "3853453\r\n");
    fs::create_directory(directory().path() / "STORMS");
    fs::create_directory(directory().path() / "folder.dat");
    const struct {
        std::string name;
        EchoFileStatus status;
    } cases[] = {
        {"STORM.DAT", EchoFileStatus::ready},
        {"storm.dat", EchoFileStatus::ready},
        {"sub/LOWER.DAT", EchoFileStatus::ready},
        {(directory().path() / "sub" / "LOWER.DAT").string(), EchoFileStatus::ready},
        {"MISSING.DAT", EchoFileStatus::missing},
        {"sub/MISSING.DAT", EchoFileStatus::missing},
        {"nowhere/STORM.DAT", EchoFileStatus::missing},
        {"STORMS", EchoFileStatus::directory},
        {"FOLDER.DAT", EchoFileStatus::directory},
    };
    for (const auto& c : cases) EXPECT_EQ(checkEchoFile(headless().machine(), c.name), c.status) << c.name;
}

TEST_F(DataFileLoading, AFileTooLargeToHoldIsRefusedBeforeReading) {
    fs::path huge = directory().write("HUGE.DAT", "");
    std::error_code error;
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(huge, kMaxDataFileBytes + 1, error);  // sparse: no disk space is used
    if (error) GTEST_SKIP() << "cannot make a sparse file here: " << error.message();
    EXPECT_EQ(checkEchoFile(headless().machine(), "HUGE.DAT"), EchoFileStatus::tooLarge);
    EchoList echoes;
    // The list starts with a sample in it, so the zero count below shows that a refused read
    // empties the count and does not leave the old one standing.
    echoes.samples.push_back({});
    echoes.count = 1;
    EXPECT_EQ(readEchoFile(headless().machine(), "HUGE.DAT", echoes), EchoFileStatus::tooLarge);
    EXPECT_EQ(echoes.count, 0u);
}

TEST_F(DataFileLoading, AFileWithoutReadPermissionCannotBeRead) {
    // The other user must be able to pass through the directory; otherwise the locked file would
    // be out of reach because of its directory and not because of its own mode.
    fs::permissions(directory().path(), fs::perms::all);
    fs::path locked = directory().write("LOCKED.DAT", "3853453\r\n");
    fs::permissions(locked, fs::perms::none);
    directory().write("OPEN.DAT", "3853453\r\n");
    // The check runs without privileges because root may read a file whatever its mode. OPEN.DAT
    // is the control: if it were not ready either, the result for LOCKED.DAT would prove nothing.
    std::optional<bool> refused = testing::runUnprivileged([&] {
        return checkEchoFile(headless().machine(), "OPEN.DAT") == EchoFileStatus::ready &&
               checkEchoFile(headless().machine(), "LOCKED.DAT") == EchoFileStatus::unreadable;
    });
    if (!refused) GTEST_SKIP() << "no user could be had whom the file's mode keeps out";
    EXPECT_TRUE(*refused);
}

TEST_F(DataFileLoading, AMissingFileShowsTheErrorScreenAndLetsTheNameGo) {
    restart("snap error\nkey Enter\n");
    plotter().dataFileName = "GONE.DAT";
    displayDataFile(plotter());
    EXPECT_TRUE(plotter().dataFileName.empty());
    // The name is set right-aligned in twelve columns after one blank, so GONE.DAT with its eight
    // letters has five blanks before it.
    EXPECT_EQ(rowFrom(12, 15), "THE FILE YOU REQUESTED,     GONE.DAT, WAS NOT FOUND!");
    EXPECT_EQ(plotter().echoes.count, 0u);
}

// Without a usable name from the selection the file check still runs and says so,
// after whatever the typed-name screen said itself.
TEST_F(DataFileLoading, ASelectionWithoutAFileEndsOnTheErrorScreen) {
    struct Case {
        const char* what;
        const char* script;
        const char* shownRow;
        long errorScreens;
    };
    // With one file listed, two Ups from the first entry wrap past Main Menu to Other. Escape
    // leaves no name, so only the final file check complains: one beep. After Other, the
    // typed-name screen complains first and the file check again, so there are two beeps, and the
    // last two Enters each dismiss one error screen.
    const Case cases[] = {
        {"Escape on the list", "key Esc\nkey Enter\n", "THE FILE YOU REQUESTED,             , WAS NOT FOUND!", 1},
        {"Other, then Enter alone", "key Up\nkey Up\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n",
         "THE FILE YOU REQUESTED,             , WAS NOT FOUND!", 2},
        {"Other, then a missing name", "key Up\nkey Up\nkey Enter\nline GONE.DAT\nkey Enter\nkey Enter\n",
         "THE FILE YOU REQUESTED,     GONE.DAT, WAS NOT FOUND!", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(c.script);
        directory().write("STORM1.DAT", "3853453\r\n");
        displayDataFile(plotter());
        EXPECT_EQ(rowFrom(12, 15), c.shownRow);
        EXPECT_EQ(std::count(headless().events().begin(), headless().events().end(), "beep"), c.errorScreens);
        EXPECT_EQ(plotter().echoes.count, 0u);
        EXPECT_TRUE(plotter().dataFileName.empty());
    }
}

// A directory gets a wording of its own in row 12 and the cause in row 18, yet the name is let go
// just as for a missing file.
TEST_F(DataFileLoading, ADirectorySaysItCouldNotBeRead) {
    restart("key Enter\n");
    fs::create_directory(directory().path() / "STORMS.DAT");
    plotter().dataFileName = "STORMS.DAT";
    displayDataFile(plotter());
    EXPECT_TRUE(plotter().dataFileName.empty());
    EXPECT_EQ(rowFrom(12, 15), "THE FILE YOU REQUESTED,   STORMS.DAT, COULD NOT BE READ!");
    EXPECT_EQ(rowFrom(18, 19), "It Is A Directory, Not A Data File.");
}

// The plot, its options prompt, then the magnify menu left with Escape.
TEST_F(DataFileLoading, AChosenFileIsPlottedWithItsNameAsTheTitle) {
    restart("snap plot\nkey Enter\nkey Esc\n");
    // The file is stored in lower case and asked for in upper case; the title takes the name as
    // asked for, with a blank on each side. The header counts as a sample, which makes three.
    directory().write("sub/storm.dat", "030588\r\n3853453,3813422\r\n");
    plotter().dataFileName = "sub/STORM.DAT";
    displayDataFile(plotter());
    EXPECT_TRUE(plotter().dataFileName.empty());
    EXPECT_EQ(plotter().plotTitle, " sub/STORM.DAT ");
    EXPECT_EQ(plotter().lastPlotTitle, " sub/STORM.DAT ");
    EXPECT_EQ(plotter().echoes.count, 3u);
    EXPECT_FALSE(plotter().returnToMainMenu);
    EXPECT_EQ(std::count(headless().events().begin(), headless().events().end(), "beep"), 1);

    // The script's `snap plot` leaves plot.png in the temporary directory.
    std::optional<PngImage> plot = readPng((directory().path() / "plot.png").string());
    ASSERT_TRUE(plot.has_value());
    ASSERT_EQ(plot->width, 640);
    ASSERT_EQ(plot->height, 350);
}

// Only the part after the last slash is put in upper case, since directories can differ by case
// alone. Leading blanks go, blanks inside a path stay, and a name of nothing but blanks becomes
// empty.
TEST(CommandLineDataFileName, UpperCaseNameDirectoryAsTyped) {
    const struct {
        std::string typed, name;
    } cases[] = {
        {"storm1.dat", "STORM1.DAT"},
        {"   storm1.dat", "STORM1.DAT"},
        {"Storm1.Dat", "STORM1.DAT"},
        {"data/storm1.dat", "data/STORM1.DAT"},
        {"/home/me/My Data/storm.dat", "/home/me/My Data/STORM.DAT"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(commandLineDataFileName(c.typed), c.name) << "'" << c.typed << "'";
}

}  // namespace
}  // namespace nimbra
