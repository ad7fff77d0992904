/*
 * Tests the opening screen by itself and then the whole dialogue through runSetup, with typed
 * lines coming from a script. The opening tests set up the state by hand, while the dialogue tests
 * put files into the run's directory and let runSetup find, back up and read them. A status of 3
 * means a screen was still waiting when the script ended; 0 covers both a normal return and an
 * exit from inside the program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTesting.h"
#include "setup/OpeningScreen.h"
#include "setup/SetupDialogue.h"

namespace nimbra {
namespace {

using testing::kStoredRecord;
using testing::rowWith;
using testing::SetupRun;
using testing::StoredFile;

TEST(OpeningScreenTest, ShowsTheTextAndTheQuestion) {
    SetupRun setup("", StoredFile::found);
    EXPECT_EQ(setup.run([](SetupState& state) { showOpeningScreen(state); }), 3);
    const testing::HeadlessMachine& screen = setup.headless;
    EXPECT_EQ(screen.textRow(3), rowWith(12, "This program will ask you to provide some DEFAULT"));
    EXPECT_EQ(screen.textRow(14), rowWith(12, "your working disk or in the subdirectory with the main program."));
    EXPECT_EQ(screen.textRow(20), rowWith(12, "This version of ZEPSETUP is for use with ZEPHO 4.0."));
    EXPECT_EQ(screen.textRow(23), rowWith(12, "(C)ustomize, OR (E)xit, (<C>/E)"));
    EXPECT_EQ(screen.attributeRow(3).substr(0, 2), "4E") << "yellow on red";
    // The question starts at column 12, which is offset 2 * 11 in a row of two digits per column.
    EXPECT_EQ(screen.attributeRow(23).substr(2 * 11, 2), "4F") << "the question in bright white";
}

TEST(OpeningScreenTest, AParameterFileThatCannotBeReadIsSaid) {
    for (bool unreadable : {false, true}) {
        SetupRun setup("", StoredFile::missing);
        // The flag is set directly, so the screen is tested without a file whose permissions
        // really keep the reader out.
        setup.state.parameterFileUnreadable = unreadable;
        setup.run([](SetupState& state) { showOpeningScreen(state); });
        EXPECT_EQ(setup.headless.textRow(21),
                  unreadable ? rowWith(12, "ZEPHO.PRM CANNOT BE READ: NO ANSWERS ARE OFFERED AS DEFAULTS") : rowWith(1, ""));
    }
}

enum class Opening { goesOn, ends, asksAgain };

struct OpeningCase {
    std::string answer;
    Opening outcome;
};

void PrintTo(const OpeningCase& entry, std::ostream* out) { *out << "answer \"" << entry.answer << "\""; }

class OpeningAnswerTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningAnswerTest, GoesOnEndsOrAsksAgain) {
    const OpeningCase& entry = GetParam();
    // For the empty answer the script line is "line " with nothing after it, which counts as plain
    // Enter and takes the default, C.
    SetupRun setup("line " + entry.answer + "\n", StoredFile::found);
    // Going on and ending both give status 0. Only the flag tells them apart, as an exit never
    // gets back to the statement after showOpeningScreen.
    bool returned = false;
    int status = setup.run([&](SetupState& state) {
        showOpeningScreen(state);
        returned = true;
    });
    EXPECT_EQ(returned, entry.outcome == Opening::goesOn);
    EXPECT_EQ(status, entry.outcome == Opening::asksAgain ? 3 : 0);
    if (entry.outcome == Opening::asksAgain) {
        EXPECT_EQ(setup.headless.textRow(23), rowWith(12, "(C)ustomize, OR (E)xit, (<C>/E)"))
            << "drawn again without the answer";
    }
    EXPECT_TRUE(setup.headless.events().empty()) << "the keyboard toggles are not touched";
}

// Either case of the single letter counts, but a longer word does not: "exit" is asked again
// although it starts with an e.
INSTANTIATE_TEST_SUITE_P(Answers, OpeningAnswerTest,
                         ::testing::Values(OpeningCase{"", Opening::goesOn}, OpeningCase{"c", Opening::goesOn},
                                           OpeningCase{"C", Opening::goesOn}, OpeningCase{"e", Opening::ends},
                                           OpeningCase{"E", Opening::ends}, OpeningCase{"x", Opening::asksAgain},
                                           OpeningCase{"exit", Opening::asksAgain}));

// Leaving at the opening screen: the back-up is made, the parameter file stays as it was.
TEST(DialogueTest, ExitAtTheOpeningLeavesTheParameterFile) {
    // The x is refused and the question asked again; the e then ends the program before a city is
    // asked for.
    SetupRun setup("line x\nline e\n", StoredFile::missing);
    const testing::TempDirectory& directory = setup.headless.directory();
    // The files are written after the SetupRun is built, because the directory belongs to it, and
    // before run, which reads them.
    directory.write("ZEPHO.PRM", kStoredRecord + "\r\n");
    directory.write("ZEPHO.DAT", "data");
    EXPECT_EQ(setup.run([](SetupState& state) { runSetup(state); }), 0);
    EXPECT_EQ(directory.read("ZEPHO.PRM"), kStoredRecord + "\r\n");
    EXPECT_EQ(directory.read("ZEPHOPRM.OLD"), kStoredRecord + "\r\n");
    EXPECT_EQ(directory.read("ZEPHODAT.OLD"), "data");
    EXPECT_TRUE(setup.headless.events().empty());
}

TEST(DialogueTest, CityScreensFollowWithTheTogglesOn) {
    SetupRun setup("line\n", StoredFile::missing);
    setup.headless.directory().write("ZEPHO.PRM", kStoredRecord + "\r\n");
    EXPECT_EQ(setup.run([](SetupState& state) { runSetup(state); }), 3);
    EXPECT_TRUE(setup.state.parameterFileFound);
    // LEX comes from the first three columns of the stored record, so this row also shows that the
    // file was read into the defaults.
    EXPECT_EQ(setup.headless.textRow(6), rowWith(8, "Enter the 3 letter identifier for your city, or <ENTER> for LEX :"));
    // A single event means the toggles stayed untouched until the opening screen was answered.
    EXPECT_EQ(setup.headless.events(), std::vector<std::string>{"locks 60"});
}

}  // namespace
}  // namespace nimbra
