/*
 * Types a temperature and a wind speed into runWindChill and compares the result line, the formula
 * lines and their colours with the expected screen. The remaining tests cover the lower limit of
 * the speed: -5 brings a timed refusal and a second prompt, while 0 goes straight through. A tick
 * handler watches the screen during the run, because the refusal is gone by the time the run ends.
 */
#include <gtest/gtest.h>

#include "CalculatorFixture.h"
#include "plotter/calculators/WindChill.h"

namespace nimbra::testing {
namespace {

struct WindChillCase {
    std::string temperature, speed;
    std::string result;  // row 19 from column 15, as shown
    // False for the two cases that give back the air temperature; the wait message and formula
    // rows must then be blank.
    bool formulasShown;
};

std::ostream& operator<<(std::ostream& out, const WindChillCase& c) {
    return out << c.temperature << " F at " << c.speed << " mph";
}

class WindChill : public ::testing::TestWithParam<WindChillCase> {};

TEST_P(WindChill, ShowsTheRoundedWindChill) {
    const WindChillCase& c = GetParam();
    CalculatorRun run(lines({c.temperature, c.speed}));
    ASSERT_EQ(run.run(runWindChill), 0);

    EXPECT_EQ(trimmedRight(run.textFrom(19, 15)), c.result);
    EXPECT_EQ(run.text(19, 14, 1), " ");
    EXPECT_TRUE(run.allAttribute(19, 15, static_cast<int>(c.result.size()), colours(13, 0)));
    if (c.formulasShown) {
        EXPECT_EQ(trimmedRight(run.textFrom(11, 19)), "PLEASE WAIT - WIND CHILL BEING COMPUTED");
        EXPECT_EQ(run.attribute(11, 19), colours(3, 0));
        EXPECT_EQ(trimmedRight(run.textFrom(13, 17)), "T1=T:V=(V*1069.35)/3600:TC=33-((T-32)*(5/9))");
        EXPECT_EQ(trimmedRight(run.textFrom(14, 20)), "H=(10.45+(SQR(V)*10)-V)*TC:X=H-506.784");
        EXPECT_EQ(trimmedRight(run.textFrom(15, 21)), "X1=50-(X/12.3):X1=INT(((X1*10)+5)/10)");
        EXPECT_TRUE(run.allAttribute(13, 17, 44, colours(4, 0)));
        EXPECT_TRUE(run.allAttribute(15, 21, 37, colours(4, 0)));
    } else {
        for (int row : {11, 13, 14, 15}) EXPECT_EQ(trimmedRight(run.textFrom(row, 1)), "") << "row " << row;
    }
}

// The blank or minus before the number is its sign place, hence "=  4" but "= -21". At 30 F and 1
// mph the computed 45 is shown although it is above the air temperature.
INSTANTIATE_TEST_SUITE_P(
    PublishedValues, WindChill,
    ::testing::Values(WindChillCase{"30", "20", "WIND CHILL TEMPERATURE =  4 DEGREES FAHRENHEIT", true},
                      WindChillCase{"0", "10", "WIND CHILL TEMPERATURE = -21 DEGREES FAHRENHEIT", true},
                      WindChillCase{"10", "30", "WIND CHILL TEMPERATURE = -33 DEGREES FAHRENHEIT", true},
                      WindChillCase{"30", "1", "WIND CHILL TEMPERATURE =  45 DEGREES FAHRENHEIT", true},
                      WindChillCase{"50", "0", "WIND CHILL TEMPERATURE =  50 DEGREES FAHRENHEIT", false},
                      // Too mild for the formula: the air temperature as typed, fraction and all.
                      WindChillCase{"72.5", "3", "WIND CHILL TEMPERATURE =  72.5 DEGREES FAHRENHEIT", false}));

// A negative speed has no square root: the refusal stands at row 9 in bright white for
// two seconds, the cells under it come back, and the speed is read again in its place.
TEST(WindChillNegativeSpeed, RefusesAndAsksAgain) {
    // The third line answers the repeated speed prompt.
    CalculatorRun run(lines({"30", "-5", "20"}));
    int ticksWithMessage = 0;
    // The handler must be in place before run starts, or the ticks of the refusal would go
    // uncounted.
    run.machine().setTickHandler([&] {
        if (run.text(9, 12, 29) == "WIND SPEED CANNOT BE NEGATIVE" && run.allAttribute(9, 12, 29, colours(15, 0)))
            ++ticksWithMessage;
    });
    ASSERT_EQ(run.run(runWindChill), 0);

    // Two seconds at 18 ticks each make 36. The total on the next line is the same, so the message
    // stood through the whole wait and nothing else in the run waited.
    EXPECT_EQ(ticksWithMessage, 36);
    EXPECT_EQ(run.machine().ticks(), 36u);
    EXPECT_EQ(trimmedRight(run.textFrom(9, 1)), "");
    EXPECT_TRUE(run.allAttribute(9, 1, 80, colours(kMenuForeground, kMenuBackground)));
    // The 20 has replaced the -5 completely, with nothing left of the first entry.
    EXPECT_EQ(trimmedRight(run.textFrom(8, 12)), "ENTER WIND SPEED IN MILES PER HOUR                 20");
    EXPECT_EQ(trimmedRight(run.textFrom(19, 15)), "WIND CHILL TEMPERATURE =  4 DEGREES FAHRENHEIT");
}

TEST(WindChillNegativeSpeed, ZeroIsAccepted) {
    CalculatorRun run(lines({"50", "0"}));
    ASSERT_EQ(run.run(runWindChill), 0);
    // No ticks means that the two-second refusal never ran, so the limit lies below zero.
    EXPECT_EQ(run.machine().ticks(), 0u);
    EXPECT_EQ(trimmedRight(run.textFrom(9, 1)), "");
}

}  // namespace
}  // namespace nimbra::testing
