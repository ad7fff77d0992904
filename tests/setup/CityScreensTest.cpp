/*
 * Feeds scripted answers to the setup program's entry routines and to the whole screen for one
 * city, then checks the stored text, the messages shown and the final screen. A test builds a
 * SetupRun from a script and a choice of stored file found or missing, attaches a RowWatch if
 * messages matter, and calls the routine inside setup.run. The watch must exist before the run,
 * because a refusal message is gone again by the end. Each script must supply one line for every
 * question, repeated questions included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTesting.h"
#include "setup/CityScreens.h"

namespace nimbra {
namespace {

using testing::rowWith;
using testing::RowWatch;
using testing::SetupRun;
using testing::StoredFile;

// The city screens keep their prompts on rows 6 to 16 and their confirmation on row 21 or 23, so
// text on this row can only be a refusal.
constexpr int kMessageRow = 22;

// One answer to an entry routine, then Enter: a refused answer leaves the field as it
// was, and the Enter that follows keeps the value offered before the refusal.
struct EntryCase {
    std::string answer;
    std::string expectedField;
    std::string expectedMessage;  // empty when the answer is accepted
    // Left at 0 for accepted answers, where no message is compared.
    int messageColumn = 0;
};

void PrintTo(const EntryCase& entry, std::ostream* out) { *out << "answer \"" << entry.answer << "\""; }

struct EntryOutcome {
    std::string field;
    std::vector<std::string> messages;
    int ticksShown = 0;
    int status = 0;
};

// The field starts as the offered value and is changed in place by the routine, so the outcome
// holds either the new answer or the untouched initial text.
template <typename Routine>
EntryOutcome runEntry(Routine routine, std::string initial, const std::string& answer) {
    // The empty second line matters only after a refusal, where a found file lets it keep the
    // offered value. After an accepted answer it stays unread, and the run still ends with status
    // 0.
    SetupRun setup("line " + answer + "\nline\n", StoredFile::found);
    RowWatch watch(setup.headless, kMessageRow);
    EntryOutcome outcome;
    outcome.field = std::move(initial);
    outcome.status = setup.run([&](SetupState& state) {
        // The entry routines read at the cursor, which the prompt normally places, so a position
        // has to be set here.
        state.machine().locate(11, 40);
        routine(state, outcome.field);
    });
    outcome.messages = watch.seen();
    outcome.ticksShown = watch.ticksShown();
    return outcome;
}

void expectEntry(const EntryCase& entry, const EntryOutcome& outcome) {
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.field, entry.expectedField);
    if (entry.expectedMessage.empty()) {
        EXPECT_TRUE(outcome.messages.empty());
    } else {
        // Exactly one message also proves that the empty line after the refusal was accepted. The
        // assertion returns from this function before messages[0] could be read from an empty
        // list.
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0], rowWith(entry.messageColumn, entry.expectedMessage));
        EXPECT_EQ(outcome.ticksShown, 36) << "the message stays up for 2 seconds of 18 ticks";
    }
}

class LatitudeTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LatitudeTest, ChecksLengthThenValue) {
    expectEntry(GetParam(), runEntry(askLatitude, "3808", GetParam().answer));
}

// The limit is inclusive: 0999 is refused and 1000 taken. "38.0" and "abcd" have four characters
// and so pass the first check, then fail on their value, 38 in the first case. The exponent forms
// would give values in range, such as 3900 for "39E2", so the first check has to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Answers, LatitudeTest,
    ::testing::Values(EntryCase{"0999", "3808", "MUST BE GREATER THAN 1000", 20}, EntryCase{"1000", "1000", "", 0},
                      EntryCase{"9999", "9999", "", 0}, EntryCase{"4212", "4212", "", 0},
                      EntryCase{"38.0", "3808", "MUST BE GREATER THAN 1000", 20},
                      EntryCase{"12", "3808", "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
                      EntryCase{"38080", "3808", "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
                      EntryCase{"abcd", "3808", "MUST BE GREATER THAN 1000", 20},
                      // the plotter reads these as 0 and 0.39: only digits are taken
                      EntryCase{"1.E3", "3808", "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
                      EntryCase{"39E2", "3808", "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
                      EntryCase{"1e03", "3808", "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3}));

class LongitudeTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LongitudeTest, ChecksLengthThenValue) {
    expectEntry(GetParam(), runEntry(askLongitude, "08576", GetParam().answer));
}

// Both limits are inclusive, 1000 and 40000. "85.76" has five characters and fails only on its
// value, whereas "+8576" is stopped by its sign and "857E1", which would read as 8570 and be in
// range, by its exponent. The lower limit's message starts in column 3 here but in column 20 for a
// latitude.
INSTANTIATE_TEST_SUITE_P(
    Answers, LongitudeTest,
    ::testing::Values(EntryCase{"08438", "08438", "", 0}, EntryCase{"40000", "40000", "", 0},
                      EntryCase{"01000", "01000", "", 0}, EntryCase{"40001", "08576", "MUST BE LESS THAN 40000", 20},
                      EntryCase{"00999", "08576", "MUST BE GREATER THAN 1000", 3},
                      EntryCase{"8438", "08576", "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3},
                      EntryCase{"+8576", "08576", "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3},
                      EntryCase{"85.76", "08576", "MUST BE GREATER THAN 1000", 3},
                      EntryCase{"857E1", "08576", "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3}));

class ThreeLettersTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ThreeLettersTest, TakesExactlyThreeLettersAsTyped) {
    expectEntry(GetParam(), runEntry(askThreeLetters, "LEX", GetParam().answer));
}

// Length and kind of character share one message, and accepted letters keep their case: "abc" is
// stored in small letters.
INSTANTIATE_TEST_SUITE_P(Answers, ThreeLettersTest,
                         ::testing::Values(EntryCase{"abc", "abc", "", 0}, EntryCase{"CVG", "CVG", "", 0},
                                           EntryCase{"ab1", "LEX", "MUST BE 3 LETTERS!", 3},
                                           EntryCase{"ab", "LEX", "MUST BE 3 LETTERS!", 3},
                                           EntryCase{"abcd", "LEX", "MUST BE 3 LETTERS!", 3},
                                           EntryCase{"a-c", "LEX", "MUST BE 3 LETTERS!", 3}));

TEST(EntryRoutineTest, LetterMessageIsBrightWhiteAndLatitudeMessageInTheScreenColours) {
    for (bool letters : {true, false}) {
        SCOPED_TRACE(letters ? "three letters" : "latitude");
        // "12" is wrong for both routines, neither three letters nor four digits, so one script
        // serves both. Either message starts in column 3.
        SetupRun setup("line 12\nline\n", StoredFile::found);
        RowWatch watch(setup.headless, kMessageRow);
        std::string field = letters ? "LEX" : "3808";
        setup.run([&](SetupState& state) {
            state.machine().setColours(14, 1);
            state.machine().clearScreen();
            if (letters)
                askThreeLetters(state, field);
            else
                askLatitude(state, field);
            // A routine that left bright white set would print the following prompts in the wrong
            // colour.
            EXPECT_EQ(state.machine().foreground(), 14) << "the colour goes back after the message";
        });
        ASSERT_EQ(watch.attributes().size(), 1u);
        // An attribute row holds two hexadecimal digits per cell, background first, so column 3
        // begins at offset (3 - 1) * 2 = 4. 1F is bright white on blue, and 1E the yellow on blue
        // set above.
        EXPECT_EQ(watch.attributes()[0].substr(4, 2), letters ? "1F" : "1E");
    }
}

// On a first run nothing is offered, so an empty answer is refused like a wrong one.
TEST(EntryRoutineTest, FirstRunRefusesAnEmptyAnswer) {
    struct Case {
        void (*routine)(SetupState&, std::string&);
        std::string answer;
        std::string message;
        int column;
    };
    const Case cases[] = {
        {askThreeLetters, "ABC", "MUST BE 3 LETTERS!", 3},
        {askLatitude, "3808", "MUST BE 4 DIGITS WITHOUT THE DECIMAL POINT!", 3},
        {askLongitude, "08438", "MUST BE 5 DIGITS WITHOUT THE DECIMAL POINT!", 3},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.message);
        // With no stored file the first, empty line is refused and the second is taken. With a
        // found file the empty line would already have ended the entry.
        SetupRun setup("line\nline " + entry.answer + "\n", StoredFile::missing);
        RowWatch watch(setup.headless, kMessageRow);
        std::string field;
        EXPECT_EQ(setup.run([&](SetupState& state) { entry.routine(state, field); }), 0);
        EXPECT_EQ(field, entry.answer);
        EXPECT_EQ(watch.seen(), std::vector<std::string>{rowWith(entry.column, entry.message)});
    }
}

// The refused answer is erased and the next one read at the same place.
TEST(EntryRoutineTest, RefusedAnswerIsErasedAndTheNextReadInItsPlace) {
    SetupRun setup("line ab1\nline xyz\n", StoredFile::found);
    std::string field = "LEX";
    setup.run([&](SetupState& state) {
        state.machine().setColours(14, 1);
        state.machine().clearScreen();
        // The prompt leaves the cursor after its colon, which is where the routine reads.
        printPrompt(state, 6, 8, "Enter the 3 letter identifier for city #2", field);
        askThreeLetters(state, field);
    });
    EXPECT_EQ(field, "xyz");
    // The second answer stands directly after the colon, so nothing of "ab1" is left before or
    // behind it.
    EXPECT_EQ(setup.headless.textRow(6), rowWith(8, "Enter the 3 letter identifier for city #2, or <ENTER> for LEX :xyz"));
    EXPECT_EQ(setup.headless.textRow(kMessageRow), rowWith(1, ""));
}

struct CityPromptCase {
    int city;
    std::string identifierPrompt, latitudePrompt, longitudePrompt;
    int confirmationRow, confirmationColumn;
};

void PrintTo(const CityPromptCase& entry, std::ostream* out) { *out << "city " << entry.city; }

class CityPromptTest : public ::testing::TestWithParam<CityPromptCase> {};

// Enter everywhere: every prompt offers the stored value and keeps it.
TEST_P(CityPromptTest, EveryPromptOffersTheStoredValue) {
    const CityPromptCase& entry = GetParam();
    // One empty line each for the identifier, the latitude, the longitude and the confirmation,
    // where Enter counts as yes.
    SetupRun setup("line\nline\nline\nline\n", StoredFile::found);
    // This must be a copy: askCity writes into the same state, and a reference would compare the
    // result with itself.
    CityText stored = cityText(setup.state.text, entry.city);
    EXPECT_EQ(setup.run([&](SetupState& state) { askCity(state, entry.city); }), 0);
    const CityText& kept = cityText(setup.state.text, entry.city);
    EXPECT_EQ(kept.id, stored.id);
    EXPECT_EQ(kept.latitude, stored.latitude);
    EXPECT_EQ(kept.longitude, stored.longitude);

    const testing::HeadlessMachine& screen = setup.headless;
    EXPECT_EQ(screen.textRow(6), rowWith(8, entry.identifierPrompt + ", or <ENTER> for " + stored.id + " :"));
    EXPECT_EQ(screen.textRow(9), rowWith(8, "Lat. Coords. MUST Be Entered As (xxxx), Where Lat 38.08 = (3808)"));
    EXPECT_EQ(screen.textRow(11), rowWith(1, entry.latitudePrompt + ", or <ENTER> for " + stored.latitude + " :"));
    EXPECT_EQ(screen.textRow(14), rowWith(8, "Lon. Coords. MUST Be Entered As (yyyyy), Where Lon 84.38 = (08438)"));
    EXPECT_EQ(screen.textRow(16), rowWith(1, entry.longitudePrompt + ", or <ENTER> for " + stored.longitude + " :"));
    EXPECT_EQ(screen.textRow(entry.confirmationRow),
              rowWith(entry.confirmationColumn, "             IS THE ABOVE DATA CORRECT, <(Y),N>..............."));
    std::string attributes = screen.attributeRow(6);
    EXPECT_EQ(attributes.substr(0, 2), "1E") << "yellow on blue";
    // The confirmation text opens with 13 blanks, so its first letter is 13 cells past the
    // starting column. For column 1 that is column 14, at offset 2 * 13 = 26. The question is
    // bright white, unlike the yellow prompts.
    EXPECT_EQ(screen.attributeRow(entry.confirmationRow).substr(2 * (entry.confirmationColumn + 13 - 1), 2), "1F");
}

// Cities 2 to 7 share their wording apart from the number; only the place of the confirmation
// varies, and city 6 has it where city 1 does. The leading blanks belong to the prompts, which are
// printed from column 1.
CityPromptCase neighbour(int city, int confirmationRow, int confirmationColumn) {
    std::string number = "city #" + std::to_string(city);
    return {city,
            "Enter the 3 letter identifier for " + number,
            "       Enter the latitude of " + number,
            "       Enter the longitude of " + number,
            confirmationRow,
            confirmationColumn};
}

INSTANTIATE_TEST_SUITE_P(Cities, CityPromptTest,
                         ::testing::Values(CityPromptCase{1, "Enter the 3 letter identifier for your city",
                                                          "       Enter the latitude of your city",
                                                          "       Enter the longitude of your city", 21, 1},
                                           neighbour(2, 23, 3), neighbour(3, 23, 3), neighbour(4, 23, 3),
                                           neighbour(5, 23, 3), neighbour(6, 21, 1), neighbour(7, 23, 3)));

// Without a stored file the prompts lose their "or <ENTER> for" part, yet the confirmation still
// takes an empty line as yes.
TEST(CityScreenTest, FirstRunOffersNoDefaults) {
    SetupRun setup("line ABC\nline 3808\nline 08438\nline\n", StoredFile::missing);
    EXPECT_EQ(setup.run([](SetupState& state) { askCity(state, 7); }), 0);
    EXPECT_EQ(setup.headless.textRow(6), rowWith(8, "Enter the 3 letter identifier for city #7 :ABC"));
    EXPECT_EQ(setup.headless.textRow(11), rowWith(1, "       Enter the latitude of city #7 :3808"));
    EXPECT_EQ(setup.headless.textRow(16), rowWith(1, "       Enter the longitude of city #7 :08438"));
    // Neighbours are numbered from city 2, so city 7 is at index 7 - 2 = 5.
    const CityText& city = setup.state.text.neighbours[5];
    EXPECT_EQ(city.id, "ABC");
    EXPECT_EQ(city.latitude, "3808");
    EXPECT_EQ(city.longitude, "08438");
}

// "N" asks for the city again, now offering what was just typed; "n" and "N" count,
// any other answer accepts.
TEST(CityScreenTest, NoAtTheConfirmationAsksAgainWithTheValuesJustTyped) {
    for (const char* no : {"N", "n"}) {
        SCOPED_TRACE(no);
        // The first four lines fill in the city and reject it. In the second round the empty lines
        // keep ABC and 12345, 4321 replaces 1234, and "yes" accepts as an answer other than N.
        SetupRun setup(std::string("line ABC\nline 1234\nline 12345\nline ") + no + "\nline\nline 4321\nline\nline yes\n",
                       StoredFile::found);
        EXPECT_EQ(setup.run([](SetupState& state) { askCity(state, 2); }), 0);
        // The screen left at the end is that of the second round, so its prompt must offer ABC and
        // no longer the identifier from the stored file.
        EXPECT_EQ(setup.headless.textRow(6), rowWith(8, "Enter the 3 letter identifier for city #2, or <ENTER> for ABC :"));
        const CityText& city = setup.state.text.neighbours[0];
        EXPECT_EQ(city.id, "ABC");
        EXPECT_EQ(city.latitude, "4321");
        EXPECT_EQ(city.longitude, "12345");
    }
}

}  // namespace
}  // namespace nimbra
