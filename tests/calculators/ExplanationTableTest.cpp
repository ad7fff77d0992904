/*
 * Drives the heat index and temperature-humidity calculators up to their offer of an explanation
 * table and checks what each answer leads to. One parameterised test covers the decision: the same
 * flag in a case predicts the continue-prompt request, the clock state, the final colours and
 * whether table text is looked for. A second test compares the wording of both tables, row by row.
 * The calculators are called directly, without the menu, so the first test has to install the
 * clock itself.
 */
#include <gtest/gtest.h>

#include "CalculatorFixture.h"
#include "common/ProgramServices.h"
#include "plotter/calculators/HeatIndex.h"
#include "plotter/calculators/TemperatureHumidityIndex.h"
#include "toolkit/OnScreenClock.h"

namespace nimbra::testing {
namespace {

// Bundles what differs between the two calculators, so one test body can serve both. The expected
// lines hold for the numbers in `inputs`; changing those means working out `valueLine` again.
struct Calculator {
    const char* name;
    void (*run)(Plotter&);
    // Already in script form, so the test can append the answer as one more line.
    std::string inputs;  // the two numbers
    std::string valueLine;  // row 2 of the table
    std::string fourthLine;
};

// The number stands between blanks of its own, which is why two blanks come before "F."; the
// comparison counts them.
const Calculator kHeatIndex{"HeatIndex", runHeatIndex, lines({"90", "50"}),
                            "       Your Present Calculated Heat Index Value Is 105.3803  F.",
                            "       When the  Heat Index reaches 130 degrees or higher, Heat"};
const Calculator kTemperatureHumidity{"TemperatureHumidityIndex", runTemperatureHumidityIndex, lines({"90", "50"}),
                                      "    Your Temperature-Humidity Index reading was  79.65 .",
                                      "    Readings in excess of  70  represent the point  where a few people"};

// Holds a copy of the calculator record, so a case does not depend on the lifetime of the constant
// it was built from.
struct AnswerCase {
    Calculator calculator;
    std::string answer;
    bool tableShown;
};

// GoogleTest finds this operator by argument-dependent lookup and prints it for a failing case;
// the quotes keep an empty answer visible.
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) {
    return out << c.calculator.name << " answered '" << c.answer << "'";
}

class ExplanationOffer : public ::testing::TestWithParam<AnswerCase> {};

// Exactly "N" or "n" declines and asks the menu to skip its continue prompt; anything
// else, an empty answer included, shows the table in 14 on 1 with the clock off and
// leaves 15 on 1, border 1.
TEST_P(ExplanationOffer, ShowsTheTableUnlessDeclined) {
    const AnswerCase& c = GetParam();
    // An empty answer still yields a "line " step, so the calculator receives an empty entry and
    // does not run out of script.
    CalculatorRun run(c.calculator.inputs + "line " + c.answer + "\n");
    ProgramState& state = run.plotter().common;
    // Has to come before the run: a clock that was never installed could not show that declining
    // leaves it on and that the table turns it off.
    setClock(state.machine, state.clock, kClockRow, kClockColumn, kClockAttribute, 1);
    ASSERT_EQ(run.run(c.calculator.run), 0);

    EXPECT_EQ(run.plotter().skipContinuePrompt, !c.tableShown);
    EXPECT_EQ(state.clock.installed, !c.tableShown);
    // After a decline there is no table on the screen, so the colours left behind are the last
    // thing to check and the row checks are skipped.
    if (!c.tableShown) {
        EXPECT_EQ(run.machine().foreground(), 7);
        EXPECT_EQ(run.machine().background(), 0);
        return;
    }
    EXPECT_EQ(trimmedRight(run.textFrom(1, 1)), "");
    EXPECT_EQ(trimmedRight(run.textFrom(2, 1)), c.calculator.valueLine);
    EXPECT_EQ(trimmedRight(run.textFrom(4, 1)), c.calculator.fourthLine);
    for (int row = 20; row <= 25; ++row) EXPECT_EQ(trimmedRight(run.textFrom(row, 1)), "") << "row " << row;
    // The cells are 14 on 1 across all 80 columns, while the colours in effect afterwards are 15
    // on 1. Setting the final colours must therefore not repaint what is already shown.
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(run.allAttribute(row, 1, 80, colours(14, 1))) << "row " << row;
    EXPECT_EQ(run.machine().foreground(), 15);
    EXPECT_EQ(run.machine().background(), 1);
    EXPECT_EQ(run.machine().border(), 1);
}

// "no" shows the table although it begins with "n", which pins the comparison to the whole answer
// and not to its first letter.
INSTANTIATE_TEST_SUITE_P(Answers, ExplanationOffer,
                         ::testing::Values(AnswerCase{kHeatIndex, "n", false}, AnswerCase{kHeatIndex, "N", false},
                                           AnswerCase{kHeatIndex, "y", true}, AnswerCase{kHeatIndex, "", true},
                                           AnswerCase{kHeatIndex, "no", true},
                                           AnswerCase{kTemperatureHumidity, "n", false},
                                           AnswerCase{kTemperatureHumidity, "N", false},
                                           AnswerCase{kTemperatureHumidity, "Y", true},
                                           AnswerCase{kTemperatureHumidity, "", true}));

// The whole text of both tables, row by row.
TEST(ExplanationTables, HoldTheirLinesFromRowOne) {
    // Here the answer is part of the list, giving three script lines: temperature, humidity and
    // the reply that shows the table.
    CalculatorRun heat(lines({"90", "50", "y"}));
    ASSERT_EQ(heat.run(runHeatIndex), 0);
    const char* heatRows[] = {
        "",
        "       Your Present Calculated Heat Index Value Is 105.3803  F.",
        "",
        "       When the  Heat Index reaches 130 degrees or higher, Heat",
        "       Strokes or  Sunstrokes are  HIGHLY likely with continued",
        "       exposure!   When the  Heat Index  ranges from 105 to 130",
        "       degrees,  sunstroke, heat exhaustion and heat cramps are",
        "       likely with  prolonged exposure and/or physical activity.",
        "       Heat Index  ranges between 90 and 105 degrees indicate a",
        "       possibility  of  heat  cramps and  heat  exhaustion with",
        "       prolonged  exposure and/or physical activity.",
        "",
        "       Program calculations assume an adult, wearing long pants",
        "       and a  short sleeved shirt,  walking in shade at 3.1 MPH",
        "       with standard sea level air pressure,  a wind  speed  of",
        "       5.6 MPH, and a vapor pressure of 1.6kPa.  In effect, the",
        "       calculations  approximate the temperature  that  current",
        "       conditions feel like to the average person.",
        "",
    };
    // Screen rows count from 1 and the array from 0, hence `row - 1`. The bound 19 must match the
    // number of entries in the array, or the loop reads past its end.
    for (int row = 1; row <= 19; ++row) EXPECT_EQ(trimmedRight(heat.textFrom(row, 1)), heatRows[row - 1]) << "row " << row;

    // Other inputs than the 90 and 50 used above give another reading, 78.4805 in place of 79.65,
    // so a fixed value in the table would be noticed.
    CalculatorRun index(lines({"85", "65", "y"}));
    ASSERT_EQ(index.run(runTemperatureHumidityIndex), 0);
    // Compared character by character, so spelling and the doubled blanks count; trailing blanks
    // on the screen are trimmed first.
    const char* indexRows[] = {
        "",
        "    Your Temperature-Humidity Index reading was  78.4805 .",
        "",
        "    Readings in excess of  70  represent the point  where a few people",
        "    begin  to  feel  uncomfortable.   Over 75, about 1/2 of all people",
        "    will feel uncomfortable. Nearly all people will feel uncomfortable",
        "    with  readings  over  79  with rapidly  decreasing work efficiency",
        "    begining  with  levels  in excess of  84;  and EXTREME DANGER with",
        "    possibility of heat  exhaustion  and heat stroke begin with levels",
        "    of 92 and higher.",
        "",
        "    The THI number, used to express the  combined temperature-humidity",
        "    effect provides a fairly good index of equivalent heat stress.  In",
        "    engineering, this combined index is refered to as `effective temp-",
        "    erature'. The weather bureau has also been known to refer to it as",
        "    the Discomfort Index.  It is NOT the same as the `Heat Index' even",
        "    though they both help to compute `Appearant' Temperatures.",
        "",
        "",
    };
    for (int row = 1; row <= 19; ++row)
        EXPECT_EQ(trimmedRight(index.textFrom(row, 1)), indexRows[row - 1]) << "row " << row;
}

}  // namespace
}  // namespace nimbra::testing
