/*
 * Runs the dew point calculator on scripted temperature and humidity answers and reads the
 * finished screen back. Each case must show exact digits on the result line and also lie near a
 * published value, so a change in number formatting and a change in arithmetic both fail. The wait
 * line, the printed formulas and the humidity prompt are checked from the same run.
 */
#include <gtest/gtest.h>

#include "CalculatorFixture.h"
#include "plotter/calculators/DewPoint.h"

namespace nimbra::testing {
namespace {

struct DewPointCase {
    std::string temperature, humidity;
    // The leading blank is part of the text, so two blanks follow the equals sign; std::stof skips
    // it.
    std::string shown;  // the dew point as the screen shows it
    float published;
};

std::ostream& operator<<(std::ostream& out, const DewPointCase& c) {
    return out << c.temperature << " F at " << c.humidity << " %";
}

class DewPoint : public ::testing::TestWithParam<DewPointCase> {};

TEST_P(DewPoint, ShowsTheDewPoint) {
    const DewPointCase& c = GetParam();
    CalculatorRun run(lines({c.temperature, c.humidity}));
    ASSERT_EQ(run.run(runDewPoint), 0);

    std::string result = "DEW POINT CALCULATION = " + c.shown;
    EXPECT_EQ(trimmedRight(run.textFrom(19, 21)), result);
    EXPECT_TRUE(run.allAttribute(19, 21, static_cast<int>(result.size()), colours(13, 0)));
    EXPECT_NEAR(std::stof(c.shown), c.published, 0.01f);

    EXPECT_EQ(trimmedRight(run.textFrom(11, 19)), "PLEASE WAIT - DEW POINT BEING COMPUTED");
    EXPECT_EQ(run.attribute(11, 19), colours(3, 0));
    EXPECT_EQ(trimmedRight(run.textFrom(13, 23)), "TF=(T-32)*5/9:X=1-(.01*DPRH)");
    EXPECT_EQ(trimmedRight(run.textFrom(14, 9)), "TD=T-(14.55+.114*T)*X-((2.5+.007*T)*X)^3-(15.9+.117*T)*X^14");
    EXPECT_EQ(trimmedRight(run.textFrom(15, 30)), "TD=(TD*9/5)+32");
    EXPECT_TRUE(run.allAttribute(14, 9, 59, colours(4, 0)));
    EXPECT_EQ(run.text(8, 12, 51), "ENTER THE RELATIVE HUMIDITY (`50' = 50%)           ");
}

// At 100 percent X = 1-(.01*100) = 0, so each subtracted term is 0 and 60 F comes back as 60.
INSTANTIATE_TEST_SUITE_P(PublishedValues, DewPoint,
                         ::testing::Values(DewPointCase{"70", "50", " 50.56034", 50.56f},
                                           DewPointCase{"60", "100", " 60", 60.0f},
                                           DewPointCase{"80", "30", " 45.63126", 45.63f}));

}  // namespace
}  // namespace nimbra::testing
