/*
 * Feeds scripted answers to the weather forecast calculator and checks the screen it leaves: which
 * questions were asked, the two codes, and the forecast text with its place and colour. The main
 * test takes one record per path through the questions, and two helpers check a code row or a
 * question row, including that it is blank when nothing belongs there. Further tests cover the
 * passing "PLEASE WAIT" line, the accepted pressure range and the shape of the table that maps a
 * pair of codes to forecast lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CalculatorFixture.h"
#include "plotter/calculators/Forecast.h"

namespace nimbra::testing {
namespace {

// `column` counts from 1 and `colour` is a foreground on background 0. The test expects at most
// one such line per row: with two on the same row, the later one would replace the earlier in the
// expected text.
struct ExpectedLine {
    int row, column, colour;
    std::string text;
};

// One path through the dialogue. The answers come in the order asked: pressure, wind direction,
// previous direction, tendency, rate, with the questions that do not arise left out. For example
// {"29.9", "SE", "E", "F", "S"} answers all five, while {"30.01", "N"} stops after two.
struct ForecastCase {
    const char* name;
    // The views do not own their text; the cases build them from string literals, which live as
    // long as the program.
    std::vector<std::string_view> answers;
    // The cases fix three pressure bands for the barometric code. At 29.8 and below, rising gives
    // C8 and falling C9. From 29.81 to 30.01, steady gives C0, falling slowly C5, falling rapidly
    // C6 and rising C7. At 30.02 and above the same four tendencies give C1, C3, C4 and C2. The
    // values 29.8, 29.81, 30.01 and 30.02 are among the cases to hold both edges.
    std::string windCode, barometricCode;  // empty: not shown
    std::vector<ExpectedLine> forecast;
    // The wording depends on the pressure: at 29.8 and below the tendency question offers no
    // "steady" and no rate is asked, even after "F". Above that, "F" leads on to the rate
    // question.
    std::string tendencyQuestion, rateQuestion;  // empty: not asked
    // True in the cases where the current direction is SE or SW, since there the wind code also
    // depends on where the wind came from: SW after S is M, after NW is N and after W is O.
    bool previousAsked;
};

// The three questions are padded to 51 characters. Starting at column 12, they put the answer at
// column 63 whatever the wording.
const std::string kRisingFallingSteady = "IS PRESSURE RISING (R), FALLING (F), OR STEADY (S) ";
const std::string kRapidlySlowly = "IS IT FALLING RAPIDLY (R) OR SLOWLY (S)            ";
const std::string kRisingFalling = "IS THE PRESSURE RISING (R) OR FALLING (F)          ";
// Sits on row 18 in colour 9, unlike the other forecasts, which start on row 17. Cases using it
// therefore also check that row 17 has been left blank.
const std::vector<ExpectedLine> kNoChange = {{18, 23, 9, "NO IMMEDIATE CHANGE IS FORECAST"}};
const std::vector<ExpectedLine> kRainIn12 = {{17, 20, 13, "WIND INCREASING; RAIN WITHIN 12 HOURS"}};
const std::vector<ExpectedLine> kRainContinues = {{17, 20, 13, "RAIN WILL CONTINUE FOR 1 TO 2 DAYS"}};
// Colour 15 sets the gale and storm forecasts apart from the others on row 17, which use 13.
const std::vector<ExpectedLine> kSevereStorm = {{17, 15, 15, "SEVERE STORM IMMIMENT, FOLLOWED WITHIN 24 HOURS"},
                                                {19, 15, 15, "BY CLEARING. IN WINTER, COLDER TEMPERATURES."}};
const std::vector<ExpectedLine> kClearingFair = {{17, 20, 13, "CLEARING WITHIN A FEW HOURS/"},
                                                 {19, 20, 13, "FAIR FOR SEVERAL DAYS"}};
const std::vector<ExpectedLine> kRainProbable = {{17, 15, 13, "SUMMER RAIN PROBABLE 12/24 HOURS.  WINTER"},
                                                 {19, 15, 13, "RAIN OR SNOW, INCREASING WIND; BAD WEATHER"},
                                                 {21, 15, 13, "OFTEN SETS IN WHEN BAROMETER BEGINS TO FALL AND"},
                                                 {23, 15, 13, "WINDS SET IN FROM THE NORTHEAST."}};

std::ostream& operator<<(std::ostream& out, const ForecastCase& c) {
    out << "answers";
    for (std::string_view answer : c.answers) out << " '" << answer << "'";
    return out;
}

// Gives the parameterised suite its name; each test builds its own CalculatorRun, so no screen
// state passes from one case to the next.
class Forecast : public ::testing::TestWithParam<ForecastCase> {};

// Checks a label at column 12 and its code at column 43. The padding fills the gap: "WIND
// CONDITION CODE IS " has 23 characters, so 43 - 12 - 23 = 8 blanks follow it, and the shorter
// barometric label gets 12. An empty code means that the whole row must be blank.
void expectCode(CalculatorRun& run, int row, const std::string& label, const std::string& code) {
    if (code.empty()) {
        EXPECT_EQ(trimmedRight(run.textFrom(row, 1)), "") << "row " << row;
        return;
    }
    EXPECT_EQ(trimmedRight(run.textFrom(row, 12)), label + std::string(43 - 12 - label.size(), ' ') + code);
    EXPECT_TRUE(run.allAttribute(row, 12, static_cast<int>(label.size()), colours(4, 0)));
    EXPECT_TRUE(run.allAttribute(row, 43, static_cast<int>(code.size()), colours(4, 0)));
    // The jump to the print zone leaves the cells between as they were.
    EXPECT_EQ(run.attribute(row, 42), colours(kMenuForeground, kMenuBackground));
}

// Compares exactly the length of the question, trailing blanks included, so the typed answer
// behind it does not matter. An empty question requires a blank row, which shows that the
// calculator did not ask it.
void expectQuestion(CalculatorRun& run, int row, const std::string& question) {
    if (question.empty())
        EXPECT_EQ(trimmedRight(run.textFrom(row, 1)), "") << "row " << row;
    else
        EXPECT_EQ(run.text(row, 12, static_cast<int>(question.size())), question) << "row " << row;
}

TEST_P(Forecast, ShowsCodesAndForecast) {
    const ForecastCase& c = GetParam();
    CalculatorRun run(lines(c.answers));
    ASSERT_EQ(run.run(runForecast), 0);

    // Each question has a fixed row, so one that is skipped leaves a gap: in a case without a
    // previous direction, row 9 stays blank and the tendency question is still on row 10.
    expectQuestion(run, 9, c.previousAsked ? "PREVIOUS WIND DIRECTION WAS FROM THE               " : "");
    expectQuestion(run, 10, c.tendencyQuestion);
    expectQuestion(run, 11, c.rateQuestion);
    expectCode(run, 13, "WIND CONDITION CODE IS ", c.windCode);
    expectCode(run, 14, "BAROMETRIC CODE IS ", c.barometricCode);

    // Goes through the whole forecast area and not just the rows with text, so a leftover "PLEASE
    // WAIT" or a stray line fails the case as well.
    for (int row = 16; row <= 24; ++row) {
        std::string expected;
        for (const ExpectedLine& line : c.forecast) {
            if (line.row != row) continue;
            // Rebuilds the row from column 1: a line at column 30 needs 29 blanks before it.
            expected = std::string(static_cast<std::size_t>(line.column - 1), ' ') + line.text;
            EXPECT_TRUE(run.allAttribute(row, line.column, static_cast<int>(line.text.size()), colours(line.colour, 0)))
                << "row " << row;
        }
        EXPECT_EQ(trimmedRight(run.textFrom(row, 1)), expected) << "row " << row;
    }
    EXPECT_EQ(run.machine().foreground(), 7);
    EXPECT_EQ(run.machine().background(), 0);
    EXPECT_EQ(run.machine().border(), 0);
}

// "LowerCaseIsUnlisted" types "sw" and gets wind code S with no question about the previous
// direction, just as "NNE" or an empty answer does. The calculator is called directly here, so the
// Caps Lock that the menu turns on does not make capitals of the letters. Pairs such as S with C0,
// S with C7 and N with C8 all end in the same rain forecast.
INSTANTIATE_TEST_SUITE_P(
    Cases, Forecast,
    ::testing::Values(
        ForecastCase{"EastHighFallingRapidly", {"30.02", "E", "F", "R"}, "S", "C4", kRainProbable,
                     kRisingFallingSteady, kRapidlySlowly, false},
        ForecastCase{"NorthAtOnce", {"30.01", "N"}, "", "", kNoChange, "", "", false},
        ForecastCase{"NorthWestAtOnce", {"29", "NW"}, "", "", kNoChange, "", "", false},
        ForecastCase{"SouthAtOnce", {"31", "S"}, "", "", kNoChange, "", "", false},
        ForecastCase{"NorthEastAtOnce", {"31", "NE"}, "", "", kNoChange, "", "", false},
        ForecastCase{"SouthWestAfterNorthWestLowRising", {"29.5", "SW", "NW", "R"}, "N", "C8", kRainIn12,
                     kRisingFalling, "", true},
        ForecastCase{"WestLowRising", {"29.5", "W", "R"}, "T", "C8", {{17, 30, 13, "CLEARING AND COLDER"}},
                     kRisingFalling, "", false},
        ForecastCase{"SouthWestAfterWest", {"30", "SW", "W", "S"}, "O", "C0", kNoChange, kRisingFallingSteady, "",
                     true},
        ForecastCase{"SouthEastAfterEast", {"29.9", "SE", "E", "F", "S"}, "R", "C5", kNoChange, kRisingFallingSteady,
                     kRapidlySlowly, true},
        ForecastCase{"LowerCaseIsUnlisted", {"29.9", "sw", "R"}, "S", "C7", kRainIn12, kRisingFallingSteady, "", false},
        ForecastCase{"UnlistedDirection", {"30.5", "NNE", "F", "R"}, "S", "C4", kRainProbable, kRisingFallingSteady,
                     kRapidlySlowly, false},
        ForecastCase{"EmptyDirection", {"30.5", "", "F", "R"}, "S", "C4", kRainProbable, kRisingFallingSteady,
                     kRapidlySlowly, false},
        ForecastCase{"SouthEastAfterNorthEastHighFallingRapidly", {"30.5", "SE", "NE", "F", "R"}, "P", "C4",
                     kRainContinues, kRisingFallingSteady, kRapidlySlowly, true},
        ForecastCase{"SouthEastAfterNorthEastMiddleFallingSlowly", {"29.9", "SE", "NE", "F", "S"}, "P", "C5",
                     kRainContinues, kRisingFallingSteady, kRapidlySlowly, true},
        ForecastCase{"SouthEastAfterNorthEastMiddleFallingRapidly", {"30.01", "SE", "NE", "F", "R"}, "P", "C6",
                     {{17, 15, 13, "RAIN, WITH HIGH WIND, FOLLOWED WITHIN 36 HOURS BY"},
                      {19, 15, 13, "CLEARING. IN WINTER - COLDER TEMPERATURES."}},
                     kRisingFallingSteady, kRapidlySlowly, true},
        ForecastCase{"SouthEastAfterNorthEastHighFallingSlowly", {"30.5", "SE", "NE", "F", "S"}, "P", "C3",
                     {{17, 30, 13, "RAIN WITHIN 12 TO 18 HOURS"}}, kRisingFallingSteady, kRapidlySlowly, true},
        ForecastCase{"SouthEastAfterNorthEastLowFalling", {"29", "SE", "NE", "F"}, "P", "C9", kSevereStorm,
                     kRisingFalling, "", true},
        ForecastCase{"SouthEastAfterSouthLowFalling", {"29.5", "SE", "S", "F"}, "Q", "C9", kSevereStorm,
                     kRisingFalling, "", true},
        ForecastCase{"SouthEastAfterSouthHighFallingSlowly", {"30.5", "SE", "S", "F", "S"}, "Q", "C3",
                     {{17, 30, 13, "RAIN WITHIN 24 HOURS"}}, kRisingFallingSteady, kRapidlySlowly, true},
        ForecastCase{"SouthEastAfterSouthHighFallingRapidly", {"30.5", "SE", "S", "F", "R"}, "Q", "C4",
                     {{17, 20, 13, "WIND INCREASING; RAIN WITHIN 24 HOURS"}}, kRisingFallingSteady, kRapidlySlowly,
                     true},
        ForecastCase{"SouthWestAfterSouthMiddleRising", {"29.81", "SW", "S", "R"}, "M", "C7", kClearingFair,
                     kRisingFallingSteady, "", true},
        ForecastCase{"SouthWestAfterNorthWestMiddleRising", {"29.9", "SW", "NW", "R"}, "N", "C7", kClearingFair,
                     kRisingFallingSteady, "", true},
        ForecastCase{"SouthWestAfterNorthWestHighSteady", {"30.5", "SW", "NW", "S"}, "N", "C1",
                     {{17, 20, 13, "CONTINUED FAIR WEATHER WITH"}, {19, 20, 13, "NO DECIDED TEMPERATURE CHANGE"}},
                     kRisingFallingSteady, "", true},
        ForecastCase{"SouthWestAfterNorthWestHighRising", {"30.5", "SW", "NW", "R"}, "N", "C2",
                     {{17, 20, 13, "FAIR, FOLLOWED WITHIN 2 DAYS BY RAIN"}}, kRisingFallingSteady, "", true},
        ForecastCase{"SouthWestAfterNorthWestHighFallingSlowly", {"30.5", "SW", "NW", "F", "S"}, "N", "C3",
                     {{17, 15, 13, "FAIR FOR 2 DAYS WITH SLOWLY RISING TEMPERATURES"}}, kRisingFallingSteady,
                     kRapidlySlowly, true},
        ForecastCase{"EastHighFallingSlowly", {"30.5", "E", "F", "S"}, "S", "C3",
                     {{17, 15, 13, "SUMMER - LIGHT WINDS; RAIN MAY NOT FALL FOR"},
                      {19, 15, 13, "SEVERAL DAYS.  WINTER - RAIN WITHIN 24 HOURS"}},
                     kRisingFallingSteady, kRapidlySlowly, false},
        ForecastCase{"EastJustBelowMiddleFalling", {"29.8", "E", "F"}, "S", "C9",
                     {{17, 15, 15, "SEVERE NORTHEAST GALE AND HEAVY PRECIPITATION,"},
                      {19, 15, 15, "IN WINTER - HEAVY SNOW FOLLOWED BY A COLD WAVE"}},
                     kRisingFalling, "", false},
        ForecastCase{"EastMiddleSteady", {"30", "E", "S"}, "S", "C0", kRainIn12, kRisingFallingSteady, "", false}),
    [](const ::testing::TestParamInfo<ForecastCase>& info) { return std::string(info.param.name); });

// "PLEASE WAIT" is overwritten by 49 blanks in 3 on 0 before the forecast is printed.
TEST(ForecastScreen, BlanksThePleaseWaitLine) {
    // The forecast covers part of the blanked stretch, which runs from column 18 to 66. "CLEARING
    // AND COLDER" takes columns 30 to 48, so 12 blanked cells remain before it and 18 after it,
    // still in 3 on 0. Column 67 is the first cell that was not touched and keeps the menu
    // colours.
    CalculatorRun run(lines({"29.5", "W", "R"}));
    ASSERT_EQ(run.run(runForecast), 0);
    EXPECT_EQ(trimmedRight(run.textFrom(17, 1)), std::string(29, ' ') + "CLEARING AND COLDER");
    EXPECT_TRUE(run.allAttribute(17, 18, 12, colours(3, 0)));
    EXPECT_TRUE(run.allAttribute(17, 49, 18, colours(3, 0)));
    EXPECT_EQ(run.attribute(17, 67), colours(kMenuForeground, kMenuBackground));
}

// The short pause of "PLEASE WAIT" is a timed wait a script sees with `snapwaits on`.
TEST(ForecastScreen, SnapWaitsSeeThePleaseWaitLine) {
    // The switch has to be the first step, so that it is in force before the calculator reaches
    // its pause. The text is gone from the final screen, and a snapshot taken during the wait is
    // what still shows it.
    CalculatorRun run("snapwaits on\n" + lines({"29.5", "W", "R"}));
    ASSERT_EQ(run.run(runForecast), 0);
    std::vector<std::string> waits;
    // `rfind` with position 0 can match at the start alone, so this is a prefix test.
    for (const std::string& event : run.events())
        if (event.rfind("wait ", 0) == 0) waits.push_back(event);
    ASSERT_FALSE(waits.empty());
    std::vector<std::string> pleaseWaits;
    // Snapshots are numbered from 1 in the order of the waits, so "wait-k" belongs to `waits[k -
    // 1]`. The pairing holds as long as each recorded wait takes one snapshot.
    for (std::size_t k = 1; k <= waits.size(); ++k) {
        std::string name = "wait-" + std::to_string(k);
        if (run.snapshotText(name, 17).find("PLEASE WAIT - FORECAST BEING COMPUTED") != std::string::npos)
            pleaseWaits.push_back(waits[k - 1]);
    }
    // At about 18.2 ticks a second, 0.32 s is 5.8 ticks, rounded to 6. Comparing with a list of
    // one entry also requires that the line is seen in exactly one wait.
    EXPECT_EQ(pleaseWaits, std::vector<std::string>{"wait 6"}) << "3200 counts are 320 ms, about 6 ticks";
}

// A pressure outside 25 to 35 is read again at the same place, without a message.
struct PressureCase {
    // The pressures alone, refused ones first; the test adds the wind direction itself.
    std::vector<std::string_view> answers;
    std::string accepted;
};

// Lists the answers in quotes for GoogleTest's failure messages, as the suite has no name
// generator of its own.
std::ostream& operator<<(std::ostream& out, const PressureCase& c) {
    out << "answers";
    for (std::string_view answer : c.answers) out << " '" << answer << "'";
    return out;
}

class ForecastPressure : public ::testing::TestWithParam<PressureCase> {};

TEST_P(ForecastPressure, IsAskedAgainOutsideItsRange) {
    const PressureCase& c = GetParam();
    std::vector<std::string_view> answers = c.answers;
    // "N" ends the dialogue at once, so no further answers are needed after the pressure.
    answers.push_back("N");
    CalculatorRun run(lines(answers));
    ASSERT_EQ(run.run(runForecast), 0);
    // The rest of the row is compared, not just the accepted number. In the last case "-30.12345"
    // and "1000000" are both longer than "29.92", so characters left from a refused entry would
    // show behind it.
    EXPECT_EQ(trimmedRight(run.textFrom(7, 12)), "ENTER CURRENT BAROMETRIC PRESSURE                  " + c.accepted);
    // Proves that the pressure question used up exactly its own answers: had 24.9 been accepted,
    // 35.1 would stand here as the wind direction.
    EXPECT_EQ(trimmedRight(run.textFrom(8, 12)), "WIND DIRECTION IS CURRENTLY FROM THE               N");
    EXPECT_EQ(trimmedRight(run.textFrom(9, 1)), "");
    // An empty event list means no beep either, unlike the refusal of text that is no number.
    EXPECT_TRUE(run.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Ranges, ForecastPressure,
                         ::testing::Values(PressureCase{{"25"}, "25"}, PressureCase{{"35"}, "35"},
                                           PressureCase{{"24.9", "35.1", "25"}, "25"},
                                           PressureCase{{"35.1", "35"}, "35"},
                                           PressureCase{{"-30.12345", "1000000", "29.92"}, "29.92"}));

// The table is one list of rows, the first match winning and a row without lines going on
// into the next; its last row takes every pair no other row names.
TEST(ForecastTable, EndsWithTheRowForAnyCodes) {
    // An empty code in a row matches whatever code was found. As the first match wins, this row
    // has to stay last, or the rows behind it could not be reached.
    const ForecastRow& last = kForecastTable.back();
    EXPECT_TRUE(last.windCode.empty());
    EXPECT_TRUE(last.barometricCode.empty());
    // An assertion that stops the test, because the next line reads `lines[0]`.
    ASSERT_EQ(last.lines.size(), 1u);
    EXPECT_EQ(last.lines[0].text, "WIND INCREASING; RAIN WITHIN 12 HOURS");
    // Writing the bound as `i + 1 < size` keeps `i + 1` a valid index. With the last row known to
    // have a line, the check means that a row without lines finds its text in the very next row
    // and never runs off the end of the table.
    for (std::size_t i = 0; i + 1 < kForecastTable.size(); ++i) {
        if (kForecastTable[i].lines.empty()) {
            EXPECT_FALSE(kForecastTable[i + 1].lines.empty()) << "row " << i;
        }
    }
}

}  // namespace
}  // namespace nimbra::testing
