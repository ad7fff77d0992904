/*
 * Drives the setup questions for replay delay, extensions, text view method and beep mode with
 * scripted input, then checks the field each one stores and the screen it draws. The table tests
 * share one shape: start from the stored record or an empty copy, run one question, compare one
 * field. Exit status 0 means the script held enough answers to finish. Status 3 means it ran out
 * while the question still wanted input, and the screen tests end that way on purpose to read the
 * question as it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTesting.h"
#include "setup/PreferenceScreens.h"

namespace nimbra {
namespace {

using testing::rowWith;
using testing::SetupRun;
using testing::StoredFile;

// Shared by all four table suites. `file` picks the starting copy, so it decides whether Enter has
// a stored value to keep.
struct ScriptCase {
    std::string name;
    StoredFile file;
    std::string script;
    std::string expectedField;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the raw bytes of the struct.
void PrintTo(const ScriptCase& entry, std::ostream* out) { *out << entry.name; }

class ReplayDelayTest : public ::testing::TestWithParam<ScriptCase> {};

// A wrong answer draws the question again, so the field shows the answer that followed it.
TEST_P(ReplayDelayTest, StoresThreeDigits) {
    const ScriptCase& entry = GetParam();
    SetupRun setup(entry.script, entry.file);
    // Status 0 matters as much as the field: a question still waiting for an answer would end with
    // 3.
    EXPECT_EQ(setup.run([](SetupState& state) { askReplayDelay(state); }), 0);
    EXPECT_EQ(setup.state.text.replayDelayTicks, entry.expectedField);
}

// Accepted numbers are padded to three digits, so 5 is stored as 005. In the cases with two lines
// the first is refused and the second is stored: 1234 is too long, so 42 gives 042. In "blank
// kept" the second space belongs to the answer, and " 5" is refused. A bare Enter keeps the stored
// 018, or gives 000 when no file was found.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReplayDelayTest,
    ::testing::Values(ScriptCase{"five", StoredFile::found, "line 5\n", "005"},
                      ScriptCase{"largest", StoredFile::found, "line 999\n", "999"},
                      ScriptCase{"leading zeros", StoredFile::found, "line 007\n", "007"},
                      ScriptCase{"too long", StoredFile::found, "line 1234\nline 42\n", "042"},
                      ScriptCase{"not digits", StoredFile::found, "line 1a\nline 3\n", "003"},
                      ScriptCase{"blank kept", StoredFile::found, "line  5\nline 6\n", "006"},
                      ScriptCase{"negative", StoredFile::found, "line -1\nline 9\n", "009"},
                      ScriptCase{"enter keeps", StoredFile::found, "line\n", "018"},
                      ScriptCase{"enter on a first run", StoredFile::missing, "line\n", "000"}),
    testing::caseName<ScriptCase>);

// A refused delay says so in bright white on row 17 for the two seconds of a refusal
// before the question comes again; an accepted one shows no refusal.
TEST(ReplayDelayScreenTest, ARefusedDelayIsSaidToBeRefusedForTwoSeconds) {
    // The timer ticks about 18 times a second, so two seconds are 36 ticks.
    const struct {
        std::string script;
        int ticksShown;
    } cases[] = {{"line 1a\nline 3\n", 36}, {"line 1234\nline 3\n", 36}, {"line 3\n", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        SetupRun setup(c.script, StoredFile::found);
        // The watch has to be in place before the run, since the message is gone from the screen
        // by the time the run returns.
        testing::RowWatch watch(setup.headless, 17);
        EXPECT_EQ(setup.run([](SetupState& state) { askReplayDelay(state); }), 0);
        EXPECT_EQ(watch.ticksShown(), c.ticksShown);
        // An accepted answer leaves the watch with no recorded rows, and front() below needs at
        // least one.
        if (c.ticksShown == 0) continue;
        // Unchanged text is recorded once however many ticks it stays, so one element also proves
        // that nothing else appeared on the row.
        EXPECT_EQ(watch.seen(), std::vector<std::string>{rowWith(15, "MUST BE A WHOLE NUMBER FROM 0 TO 999!")});
        // An attribute row has two hex digits for each cell, so column 15 starts at offset 2 * 14
        // = 28.
        EXPECT_EQ(watch.attributes().front().substr(2 * 14, 2), "1F");
    }
}

TEST(ReplayDelayScreenTest, OffersTheStoredDelay) {
    // With an empty script the run stops at the first request for input, which leaves the
    // untouched question on the screen.
    SetupRun setup("", StoredFile::found);
    EXPECT_EQ(setup.run([](SetupState& state) { askReplayDelay(state); }), 3);
    const testing::HeadlessMachine& screen = setup.headless;
    EXPECT_EQ(screen.textRow(11), rowWith(15, "Enter the interframe delay during 'FRAME REPLAY' mode."));
    // replace() counts from 0, so offset 67 is column 68. The seven characters of "<ENTER>"
    // overwrite blanks and keep the row 80 wide.
    EXPECT_EQ(screen.textRow(13), rowWith(15, "Value should have the range of 0 to 999,").replace(67, 7, "<ENTER>"));
    EXPECT_EQ(screen.textRow(14), rowWith(15, "and is in increments of 1/18'ths of a second:").replace(67, 7, "for 018"));
    EXPECT_EQ(screen.attributeRow(14).substr(2 * 14, 2), "1F");
    // The offered value stands out in yellow (E) on the same blue background (1) as the bright
    // white question.
    EXPECT_EQ(screen.attributeRow(14).substr(2 * 67, 2), "1E");
    EXPECT_EQ(setup.headless.machine().cursorRow(), 14);
    // The question starts in column 15 and is 45 characters long, so it ends in column 59. The
    // cursor waits after one blank, in column 61.
    EXPECT_EQ(setup.headless.machine().cursorColumn(), 61);
}

class ExtensionsTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ExtensionsTest, AsksThreeExtensionsAndConfirms) {
    const ScriptCase& entry = GetParam();
    SetupRun setup(entry.script, entry.file);
    EXPECT_EQ(setup.run([](SetupState& state) { askExtensions(state); }), 0);
    const auto& extensions = setup.state.text.textExtensions;
    // Joining the three fields lets one expected string check both their values and their order.
    EXPECT_EQ(extensions[0] + extensions[1] + extensions[2], entry.expectedField);
}

// Each script needs a key for the explanation, three extensions and a confirming line. In
// "refused", ab1 holds a digit, so NEW answers the first question again. In "no asks again", n
// leads back to the explanation, and Enter then keeps AAA and BBB from the first round, not the
// stored DOC and TXT. On a first run Enter has nothing to keep and is refused. Letters keep the
// case they were typed in.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExtensionsTest,
    ::testing::Values(ScriptCase{"enter keeps", StoredFile::found, "key x\nline\nline\nline\nline\n", "DOCTXTBUL"},
                      ScriptCase{"typed", StoredFile::found, "key x\nline asc\nline\nline LOG\nline\n", "ascTXTLOG"},
                      ScriptCase{"refused", StoredFile::found, "key x\nline ab1\nline NEW\nline\nline\nline\n",
                                 "NEWTXTBUL"},
                      ScriptCase{"no asks again", StoredFile::found,
                                 "key x\nline AAA\nline BBB\nline CCC\nline n\nkey x\nline\nline\nline DDD\nline Y\n",
                                 "AAABBBDDD"},
                      ScriptCase{"first run", StoredFile::missing, "key x\nline\nline ONE\nline TWO\nline SIX\nline\n",
                                 "ONETWOSIX"}),
    testing::caseName<ScriptCase>);

TEST(ExtensionScreensTest, ExplanationPromptsAndSummary) {
    // Each snap comes just before the input that leaves its screen. The script ends at the
    // confirmation, so the summary is read from the live screen.
    SetupRun setup("snap explanation\nkey x\nsnap first\nline\nsnap second\nline\nsnap third\nline\n", StoredFile::found);
    EXPECT_EQ(setup.run([](SetupState& state) { askExtensions(state); }), 3);
    auto row = [&](const std::string& snapshot, int number) {
        std::string text = setup.headless.directory().read(snapshot + ".txt");
        std::size_t start = 0;
        // Skips number - 1 line feeds: for row 6, five of them, and `start` lands just after the
        // fifth.
        for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    };
    EXPECT_EQ(row("explanation", 6), rowWith(10, "You will now select the filename extensions you wish to be"));
    EXPECT_EQ(row("explanation", 10), rowWith(10, "entries you will now make:"));
    EXPECT_EQ(row("explanation", 22), rowWith(25, "Press a key or click to continue"));
    EXPECT_EQ(row("first", 6), rowWith(7, "Enter the first target extention (3 letters), or <ENTER> for DOC :"));
    // This prompt is one letter longer than the first and starts one column further left, so both
    // end in column 72.
    EXPECT_EQ(row("second", 6), rowWith(6, "Enter the second target extention (3 letters), or <ENTER> for TXT :"));
    EXPECT_EQ(row("third", 6), rowWith(7, "Enter the third target extention (3 letters), or <ENTER> for BUL :"));
    const testing::HeadlessMachine& screen = setup.headless;
    EXPECT_EQ(screen.textRow(8), rowWith(15, "The following target extensions have been entered:"));
    EXPECT_EQ(screen.textRow(10), rowWith(35, ".DOC"));
    EXPECT_EQ(screen.textRow(11), rowWith(35, ".TXT"));
    EXPECT_EQ(screen.textRow(12), rowWith(35, ".BUL"));
    EXPECT_EQ(screen.textRow(23), rowWith(3, "             IS THE ABOVE DATA CORRECT, <(Y),N>..............."));
}

TEST(ExtensionScreensTest, AClickAlsoPassesTheExplanation) {
    // The click takes the place of the key, and the four lines are the three extensions and the
    // confirmation.
    SetupRun setup("click left\nline\nline\nline\nline\n", StoredFile::found);
    EXPECT_EQ(setup.run([](SetupState& state) { askExtensions(state); }), 0);
}

class TextViewMethodTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TextViewMethodTest, TakesOneKey) {
    const ScriptCase& entry = GetParam();
    // The added key passes the explanation, so the cases list only the answers to the question
    // itself.
    SetupRun setup("key x\n" + entry.script, entry.file);
    EXPECT_EQ(setup.run([](SetupState& state) { askTextViewMethod(state); }), 0);
    EXPECT_EQ(setup.state.text.textViewMethod, entry.expectedField);
}

// Letters are stored as capitals. Other keys, such as x or an arrow, repeat the question, and so
// does Enter when no stored method exists.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextViewMethodTest,
    ::testing::Values(ScriptCase{"e", StoredFile::found, "key e\n", "E"},
                      ScriptCase{"E", StoredFile::found, "key E\n", "E"},
                      ScriptCase{"b", StoredFile::found, "key b\n", "B"},
                      ScriptCase{"enter keeps", StoredFile::found, "key Enter\n", "B"},
                      ScriptCase{"x asks again", StoredFile::found, "key x\nkey e\n", "E"},
                      ScriptCase{"arrow asks again", StoredFile::found, "key Down\nkey e\n", "E"},
                      ScriptCase{"enter on a first run asks again", StoredFile::missing, "key Enter\nkey b\n", "B"}),
    testing::caseName<ScriptCase>);

TEST(TextViewMethodScreenTest, ExplanationThenQuestion) {
    SetupRun setup("snap explanation\nkey x\n", StoredFile::found);
    EXPECT_EQ(setup.run([](SetupState& state) { askTextViewMethod(state); }), 3);
    std::string explanation = setup.headless.directory().read("explanation.txt");
    // Looking for a full 80-column row pins the column of the text but leaves its row open.
    EXPECT_NE(explanation.find(rowWith(10, "text files. You choices are the internal BASIC display")), std::string::npos);
    EXPECT_NE(explanation.find(rowWith(25, "Press a key or click to continue")), std::string::npos);
    EXPECT_EQ(setup.headless.textRow(12), rowWith(12, "Enter either <E>xternal or <B>asic, or <ENTER> for B :"));
    // An empty text gives 80 blanks: row 6 has to be clear under the question.
    EXPECT_EQ(setup.headless.textRow(6), rowWith(1, ""));
}

class BeepModeTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BeepModeTest, TakesOneKey) {
    const ScriptCase& entry = GetParam();
    SetupRun setup(entry.script, entry.file);
    EXPECT_EQ(setup.run([](SetupState& state) { askBeepMode(state); }), 0);
    EXPECT_EQ(setup.state.text.beepMode, entry.expectedField);
}

// No explanation comes before this question, so the first key is already an answer.
INSTANTIATE_TEST_SUITE_P(Keys, BeepModeTest,
                         ::testing::Values(ScriptCase{"q", StoredFile::found, "key q\n", "Q"},
                                           ScriptCase{"S", StoredFile::found, "key S\n", "S"},
                                           ScriptCase{"enter keeps", StoredFile::found, "key Enter\n", "S"},
                                           ScriptCase{"x asks again", StoredFile::found, "key x\nkey q\n", "Q"},
                                           ScriptCase{"enter on a first run asks again", StoredFile::missing,
                                                      "key Enter\nkey s\n", "S"}),
                         testing::caseName<ScriptCase>);

TEST(BeepModeScreenTest, QuestionScreen) {
    // The x is refused, so the screen checked here is the question as it stands after a wrong key.
    SetupRun setup("key x\n", StoredFile::found);
    EXPECT_EQ(setup.run([](SetupState& state) { askBeepMode(state); }), 3);
    const testing::HeadlessMachine& screen = setup.headless;
    EXPECT_EQ(screen.textRow(6), rowWith(16, "Do you wish to have the program issue beeps at the"));
    EXPECT_EQ(screen.textRow(7), rowWith(16, "end of major functions or not:"));
    EXPECT_EQ(screen.textRow(12), rowWith(16, "Enter either <Q>uiet or <S>ound, or <ENTER> for S :"));
    EXPECT_EQ(screen.attributeRow(12).substr(2 * 15, 2), "1E");
}

}  // namespace
}  // namespace nimbra
