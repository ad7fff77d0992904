/*
 * Shows the credits screen and the main screen on a headless machine and checks texts and colours
 * at fixed cells. The credits screen is cleared after a key, so it is read from a snapshot the
 * script takes during the wait; the main screen stays up and is read straight from the machine.
 */
#include "common/TitleScreens.h"

#include <gtest/gtest.h>

#include <string>

#include "FileFeatureHelpers.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::cellsOf;
using testing::HeadlessMachine;

TEST(CreditsScreen, TheTitleAndCreditsStandWhereTheLayoutSays) {
    HeadlessMachine headless("snap credits\nkey x");
    ProgramState state(headless.machine());
    testing::useTestParameters(state);
    // The three numbers are the columns where the title, the author line and the publishing line
    // begin. The checks start one column earlier, at 29, 39 and 9, to take in the blank before the
    // text.
    headless.run([&](Machine&) { showCreditsScreen(state, {"A TITLE", 30, 40, 10}); });
    auto row = [&](int number) { return testing::snapshotRow(headless.directory().path(), "credits", number); };
    EXPECT_EQ(cellsOf(row(8), 29, 9), " A TITLE ");
    EXPECT_EQ(cellsOf(row(10), 39, 34), " Written by the NIMBRA developers ");
    EXPECT_EQ(cellsOf(row(12), 9, 46), " Published 1988 - 2026, free to use and share ");
    // Widths count screen cells, not bytes: the two dots take several bytes each but one cell.
    EXPECT_EQ(cellsOf(row(14), 21, 39), "∙ Distributed with the NIMBRA package ∙");
    EXPECT_EQ(cellsOf(row(15), 21, 44), "∙ Updates and help: see the package README ∙");
    EXPECT_EQ(cellsOf(row(23), 24, 36), "Press a key or click to continue ...");
    std::string attributes = headless.directory().read("credits.attr");
    // Row 8, column 30 is 15 on 1 and row 10, column 40 is 14 on 1.
    EXPECT_EQ(attributes.substr(7 * 161 + 29 * 2, 2), "1F");
    EXPECT_EQ(attributes.substr(9 * 161 + 39 * 2, 2), "1E");
    EXPECT_EQ(headless.textRow(8), std::string(80, ' ')) << "cleared after the key";
}

TEST(MainScreen, ComesBackToTheTextScreenWithItsTextsAndTheClock) {
    HeadlessMachine headless;
    ProgramState state(headless.machine());
    testing::useTestParameters(state);
    // Starting in graphics mode makes the return to text mode the work of drawMainScreen.
    headless.machine().setScreenMode(ScreenMode::graphics);
    drawMainScreen(state, {"THE TITLE", "Note: IT Requires An EGA", "A closing line"});
    EXPECT_EQ(headless.machine().screenMode(), ScreenMode::text);
    EXPECT_EQ(cellsOf(headless.textRow(2), 1, 11), " THE TITLE ");
    EXPECT_EQ(cellsOf(headless.textRow(3), 2, 32), "Written by the NIMBRA developers");
    EXPECT_EQ(cellsOf(headless.textRow(5), 2, 25), "Note: IT Requires An EGA ");
    EXPECT_EQ(cellsOf(headless.textRow(6), 2, 27), "      Or VGA System To Plot");
    EXPECT_EQ(cellsOf(headless.textRow(21), 39, 35), "Distributed with the NIMBRA package");
    EXPECT_EQ(cellsOf(headless.textRow(22), 39, 40), "Updates and help: see the package README");
    EXPECT_EQ(cellsOf(headless.textRow(23), 38, 16), " A closing line ");
    EXPECT_EQ(cellsOf(headless.textRow(25), 68, 11), "02:07:01 pm");
    EXPECT_TRUE(state.clock.installed);
}

}  // namespace
}  // namespace nimbra
