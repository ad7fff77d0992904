/*
 * Runs the heat index calculator over one table of cases, first by calling
 * computeApparentTemperature directly, then by typing the same inputs into runHeatIndex on a
 * scripted screen and reading the cells back. The number, its printed form and the sultry flag
 * come from the same case, which keeps both tests in step. The screen test reads cells after the
 * run has ended with status 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CalculatorFixture.h"
#include "plotter/calculators/HeatIndex.h"

namespace nimbra::testing {
namespace {

struct HeatIndexCase {
    float temperature, humidity;
    // The leading blank belongs to the value, so " 105.3803" after "= " leaves two blanks on the
    // screen.
    std::string shown;  // the apparent temperature as the screen shows it
    float published;
    bool sultry;
};

std::ostream& operator<<(std::ostream& out, const HeatIndexCase& c) {
    return out << c.temperature << " F at " << c.humidity << " %";
}

class HeatIndex : public ::testing::TestWithParam<HeatIndexCase> {};

TEST_P(HeatIndex, ComputesTheApparentTemperatureNearThePublishedValue) {
    const HeatIndexCase& c = GetParam();
    ApparentTemperature at = computeApparentTemperature(c.temperature, c.humidity);
    EXPECT_NEAR(at.fahrenheit, c.published, 0.1f);
    EXPECT_EQ(at.sultry, c.sultry);
}

TEST_P(HeatIndex, ShowsTheApparentTemperature) {
    const HeatIndexCase& c = GetParam();
    char temperature[16], humidity[16];
    // %g writes 90.0f as "90", without decimals, the way the value would be typed.
    std::snprintf(temperature, sizeof temperature, "%g", c.temperature);
    std::snprintf(humidity, sizeof humidity, "%g", c.humidity);
    // The "n" answers the table question, and its echo is the last character expected on row 23.
    CalculatorRun run(lines({temperature, humidity, "n"}));
    ASSERT_EQ(run.run(runHeatIndex), 0);

    std::string result = "APPARENT TEMPERATURE = " + c.shown + "  F";
    EXPECT_EQ(trimmedRight(run.textFrom(19, 19)), result);
    EXPECT_TRUE(run.allAttribute(19, 19, static_cast<int>(result.size()), colours(11, 0)));
    // stof skips the leading blank, so this ties the expected text to the published number:
    // 105.3803 lies within 0.1 of 105.4.
    EXPECT_NEAR(std::stof(c.shown), c.published, 0.1f);
    if (c.sultry) {
        EXPECT_EQ(trimmedRight(run.textFrom(20, 19)), "SEVERE SULTRINESS...");
        EXPECT_TRUE(run.allAttribute(20, 19, 20, colours(11, 0)));
    } else {
        EXPECT_EQ(trimmedRight(run.textFrom(20, 1)), "");
    }

    EXPECT_EQ(trimmedRight(run.textFrom(11, 18)), "PLEASE WAIT - HEAT INDEX BEING COMPUTED");
    EXPECT_EQ(run.attribute(11, 18), colours(9, 0));
    EXPECT_EQ(trimmedRight(run.textFrom(13, 23)), "Heat Index Is Also Refered To");
    EXPECT_EQ(trimmedRight(run.textFrom(14, 17)), "As The Apparent Temperature.  See The H/I");
    EXPECT_EQ(trimmedRight(run.textFrom(15, 18)), "Explanation & Danger Table For Details.");
    EXPECT_TRUE(run.allAttribute(14, 17, 41, colours(4, 0)));
    EXPECT_EQ(trimmedRight(run.textFrom(23, 16)), "View H/I  Explanation & Danger Table? (Y/N)n");
    EXPECT_EQ(run.attribute(23, 16), colours(7, 0));
}

// The printed values are those of the 32-bit computation; 100 F at 70 % finds no heat
// balance with clothing and takes the sultry path.
INSTANTIATE_TEST_SUITE_P(PublishedValues, HeatIndex,
                         ::testing::Values(HeatIndexCase{90, 50, " 105.3803", 105.4f, false},
                                           HeatIndexCase{80, 50, " 83.01621", 83.0f, false},
                                           HeatIndexCase{95, 70, " 140.308", 140.3f, false},
                                           HeatIndexCase{100, 70, " 165.3798", 165.4f, true}));

}  // namespace
}  // namespace nimbra::testing
