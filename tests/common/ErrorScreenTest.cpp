/*
 * Checks the screens shown for a missing or unreadable file, and that ensureFilePresent stays
 * silent when the file is there. Each test builds a headless machine with a key script and a
 * ProgramState over it, calls the function and reads rows and attributes back. The screens wait
 * for a key, so the tests that expect one to return script an Enter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/ErrorScreen.h"
#include "common/ProgramState.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

// Columns count from 1. On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so
// the result is an empty string.
std::string rowFrom(const HeadlessMachine& headless, int row, int column) {
    std::string text = headless.textRow(row).substr(static_cast<std::size_t>(column - 1));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A cell takes two hex digits, background first, so column 26 starts at offset 50 and 29 cells
// take 58 characters.
std::string attributesOf(const HeadlessMachine& headless, int row, int column, int cells) {
    return headless.attributeRow(row).substr(static_cast<std::size_t>((column - 1) * 2), static_cast<std::size_t>(cells * 2));
}

std::string repeated(const std::string& pair, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += pair;
    return all;
}

TEST(EnsureFilePresent, APresentFileShowsNothing) {
    HeadlessMachine headless;
    headless.directory().write("ZEPFETCH.BAT", "echo\n");
    ProgramState state(headless.machine());
    headless.machine().print("untouched");
    EXPECT_TRUE(ensureFilePresent(state, "ZEPFETCH.BAT"));
    // The lookup ignores case: the file on disk is in capitals.
    EXPECT_TRUE(ensureFilePresent(state, "zepfetch.bat"));
    EXPECT_EQ(rowFrom(headless, 1, 1), "untouched");
    EXPECT_TRUE(headless.events().empty());
}

struct ScreenCase {
    std::string name;
    std::string row12;
    std::string hint1, hint2, hint3;
};

TEST(EnsureFilePresent, AMissingFileShowsTheErrorScreenWithItsHints) {
    // Names are right-aligned in 12 places, so the nine characters of ZEPHO.PRM get three blanks
    // in front, while the longer DATA/LATEST.DAT is kept whole. Hints go by the exact name:
    // zepho.prm in lower case gets none, and its three hint rows must be blank.
    const ScreenCase cases[] = {
        {"ZEPHO.PRM", "THE FILE YOU REQUESTED,    ZEPHO.PRM, WAS NOT FOUND!",
         "Run SELECT OPTIONS From The Main Menu;  -  OR", "Be Sure The Default  ZEPHO.DAT Is Copied Onto",
         "The Default Disk/Directory."},
        {"ZEPFETCH.BAT", "THE FILE YOU REQUESTED, ZEPFETCH.BAT, WAS NOT FOUND!",
         "The File [ ZEPFETCH.BAT ], Must Reside In The", "Default Directory In Order For To Be Called &",
         "To Envoke Your Communications Program."},
        {"STORM.DAT", "THE FILE YOU REQUESTED,    STORM.DAT, WAS NOT FOUND!", "", "", ""},
        {"zepho.prm", "THE FILE YOU REQUESTED,    zepho.prm, WAS NOT FOUND!", "", "", ""},
        {"DATA/LATEST.DAT", "THE FILE YOU REQUESTED, DATA/LATEST.DAT, WAS NOT FOUND!", "", "", ""},
    };
    for (const ScreenCase& c : cases) {
        // A new machine for each case keeps rows of the previous screen from satisfying the
        // checks, and its one Enter dismisses the screen.
        HeadlessMachine headless("key Enter\n");
        ProgramState state(headless.machine());
        EXPECT_FALSE(ensureFilePresent(state, c.name)) << c.name;
        EXPECT_EQ(rowFrom(headless, 10, 21), "You in a heap o' trouble, boy............") << c.name;
        EXPECT_EQ(rowFrom(headless, 11, 1), "") << c.name;
        EXPECT_EQ(rowFrom(headless, 12, 15), c.row12) << c.name;
        EXPECT_EQ(rowFrom(headless, 14, 9), "                          PLEASE RETRY") << c.name;
        EXPECT_EQ(rowFrom(headless, 15, 19), std::string(45, '~')) << c.name;
        EXPECT_EQ(rowFrom(headless, 18, 19), c.hint1) << c.name;
        EXPECT_EQ(rowFrom(headless, 19, 19), c.hint2) << c.name;
        EXPECT_EQ(rowFrom(headless, 20, 19), c.hint3) << c.name;
        EXPECT_EQ(rowFrom(headless, 23, 26), "Press a key or click to retry") << c.name;
        EXPECT_EQ(attributesOf(headless, 23, 26, 29), repeated("6F", 29)) << c.name;
        EXPECT_EQ(attributesOf(headless, 1, 1, 80), repeated("4E", 80)) << c.name;
        EXPECT_EQ(attributesOf(headless, 12, 1, 80), repeated("4E", 80)) << c.name;
    }
}

// An entry of the right name exists, yet the answer is false and the error screen still needs its
// key.
TEST(EnsureFilePresent, ADirectoryIsNotAFile) {
    HeadlessMachine headless("key Enter\n");
    std::filesystem::create_directory(headless.directory().path() / "USER.BAT");
    ProgramState state(headless.machine());
    EXPECT_FALSE(ensureFilePresent(state, "USER.BAT"));
}

TEST(ErrorScreen, BeepsOnlyWhenBeepsAreOn) {
    for (char mode : {'S', 'Q'}) {
        HeadlessMachine headless("key Enter\n");
        ProgramState state(headless.machine());
        state.parameters.beepMode = mode;
        showErrorScreen(state, "ZEPHO.PRM");
        // The two iterators come from separate calls, so events() has to return a reference to one
        // lasting container rather than a copy.
        int beeps = static_cast<int>(std::count(headless.events().begin(), headless.events().end(), "beep"));
        EXPECT_EQ(beeps, mode == 'S' ? 1 : 0) << mode;
    }
}

TEST(ErrorScreen, ReturnsOnlyAfterAKeyOrClick) {
    HeadlessMachine headless("");
    ProgramState state(headless.machine());
    // A screen that returned by itself would let the callback finish normally and give another
    // status.
    int status = headless.run([&](Machine&) { showErrorScreen(state, "ZEPHO.PRM"); });
    EXPECT_EQ(status, 3);  // the script ran out while the screen waited
}

TEST(UnreadableFileScreen, SaysTheFileCouldNotBeReadAndWhy) {
    HeadlessMachine headless("key Enter\n");
    ProgramState state(headless.machine());
    showUnreadableFileScreen(state, "STORMS", "It Is A Directory, Not A Data File.");
    // STORMS has six letters and so gets six blanks of padding, by the same 12-place rule as a
    // missing file. The reason passed in takes the first hint row.
    EXPECT_EQ(rowFrom(headless, 12, 15), "THE FILE YOU REQUESTED,       STORMS, COULD NOT BE READ!");
    EXPECT_EQ(rowFrom(headless, 18, 19), "It Is A Directory, Not A Data File.");
    EXPECT_EQ(rowFrom(headless, 23, 26), "Press a key or click to retry");
    EXPECT_EQ(attributesOf(headless, 12, 1, 80), repeated("4E", 80));
}

}  // namespace
}  // namespace nimbra
