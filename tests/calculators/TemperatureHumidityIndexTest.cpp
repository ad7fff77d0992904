/*
 * Types a temperature, a humidity and a final "n" into runTemperatureHumidityIndex and checks the
 * cells it leaves on the screen. The parameterized test compares the result line for published
 * values and for both sides of the humidity bands. A separate test covers the headings, the wait
 * message and the area where the progress bar was.
 */
#include <gtest/gtest.h>

#include "CalculatorFixture.h"
#include "plotter/calculators/TemperatureHumidityIndex.h"

namespace nimbra::testing {
namespace {

struct IndexCase {
    // The inputs are kept as text so that a value such as 94.5 reaches the prompt exactly as
    // written here.
    std::string temperature, humidity;
    std::string shown;  // the index as the screen shows it
};

std::ostream& operator<<(std::ostream& out, const IndexCase& c) {
    return out << c.temperature << " F at " << c.humidity << " %";
}

class TemperatureHumidityIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(TemperatureHumidityIndex, ShowsTheIndex) {
    const IndexCase& c = GetParam();
    CalculatorRun run(lines({c.temperature, c.humidity, "n"}));
    ASSERT_EQ(run.run(runTemperatureHumidityIndex), 0);

    std::string result = "THE TEMPERATURE HUMIDITY INDEX =  " + c.shown + " DEGREES FAHRENHEIT";
    EXPECT_EQ(trimmedRight(run.textFrom(20, 10)), result);
    EXPECT_TRUE(run.allAttribute(20, 10, static_cast<int>(result.size()), colours(13, 0)));
}

// The published values, then the coefficient bands at 100 F, where the index is
// 80 + 100 k: above 94 0.195, 90-94 0.18, above 79 0.1667, 70-79 0.145, above 59 0.1233,
// else 0.085.
INSTANTIATE_TEST_SUITE_P(
    PublishedValues, TemperatureHumidityIndex,
    ::testing::Values(IndexCase{"90", "50", " 79.65"}, IndexCase{"85", "65", " 78.4805"}, IndexCase{"100", "90", " 98"}));
// The fractions show that humidity is compared unrounded. Cut to 94, 94.5 would give 98 instead of
// 99.5; rounded up to 70, 69.9 would give 94.5 instead of 92.33.
INSTANTIATE_TEST_SUITE_P(
    HumidityBands, TemperatureHumidityIndex,
    ::testing::Values(IndexCase{"100", "100", " 99.5"}, IndexCase{"100", "94.5", " 99.5"}, IndexCase{"100", "94", " 98"},
                      IndexCase{"100", "89.9", " 96.67"}, IndexCase{"100", "79.5", " 96.67"},
                      IndexCase{"100", "79", " 94.5"}, IndexCase{"100", "70", " 94.5"},
                      IndexCase{"100", "69.9", " 92.33"}, IndexCase{"100", "59.5", " 92.33"},
                      IndexCase{"100", "59", " 88.5"}, IndexCase{"100", "0", " 88.5"}));

TEST(TemperatureHumidityIndexScreen, ShowsItsLinesAndClearsTheBar) {
    CalculatorRun run(lines({"90", "50", "n"}));
    ASSERT_EQ(run.run(runTemperatureHumidityIndex), 0);
    EXPECT_EQ(run.text(7, 24, 30), "THE TEMPERATURE HUMIDITY INDEX");
    EXPECT_EQ(run.text(8, 21, 36), "DETERMINES THE EFFECTIVE TEMPERATURE");
    // The blanks up to column 63 are part of the comparison here, where trimmedRight would hide
    // them.
    EXPECT_EQ(run.text(12, 12, 52), "ENTER THE RELATIVE HUMIDITY                         ");
    EXPECT_EQ(trimmedRight(run.textFrom(15, 15)), "PLEASE WAIT - EFFECTIVE TEMPERATURE BEING COMPUTED");
    EXPECT_TRUE(run.allAttribute(15, 15, 50, colours(3, 0)));
    // The bar's last flash is gone: 35 blanks in 3 on 0 from column 25.
    EXPECT_EQ(trimmedRight(run.textFrom(18, 1)), "");
    EXPECT_TRUE(run.allAttribute(18, 25, 35, colours(3, 0)));
    // Columns 24 and 60 are the neighbours of the 35 cleared cells, 25 to 59, so their menu
    // colours show that clearing the bar did not spill over.
    EXPECT_EQ(run.attribute(18, 24), colours(kMenuForeground, kMenuBackground));
    EXPECT_EQ(run.attribute(18, 60), colours(kMenuForeground, kMenuBackground));
    EXPECT_EQ(trimmedRight(run.textFrom(23, 16)), "View THI Explanation & Comfort Table? (Y/N)n");
}

}  // namespace
}  // namespace nimbra::testing
