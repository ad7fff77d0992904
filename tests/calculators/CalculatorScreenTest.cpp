#include <gtest/gtest.h>

#include <algorithm>

#include "CalculatorFixture.h"
#include "plotter/calculators/DewPoint.h"
#include "plotter/calculators/Forecast.h"
#include "plotter/calculators/HeatIndex.h"
#include "plotter/calculators/TemperatureHumidityIndex.h"
#include "plotter/calculators/WindChill.h"

namespace nimbra::testing {
namespace {

// Every calculator screen starts with its title, the date and the time, and asks its
// first question in 3 on 0.
struct HeadCase {
    const char* name;
    void (*calculator)(Plotter&);
    std::string script;
    std::string title;
    int titleColumn, titleColour, dateColumn, timeColumn, promptRow, promptColumn;
    std::string prompt;
};

class CalculatorHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(CalculatorHead, ShowsTitleDateTimeAndFirstPrompt) {
    const HeadCase& c = GetParam();
    CalculatorRun run(c.script);
    ASSERT_EQ(run.run(c.calculator), 0);

    EXPECT_EQ(run.text(2, c.titleColumn, static_cast<int>(c.title.size())), c.title);
    EXPECT_TRUE(run.allAttribute(2, c.titleColumn, static_cast<int>(c.title.size()), colours(c.titleColour, kMenuBackground)));
    EXPECT_EQ(run.text(2, c.titleColumn - 1, 1), " ");
    EXPECT_EQ(run.text(4, c.dateColumn, 11), "03-05-1988 ");
    EXPECT_TRUE(run.allAttribute(4, c.dateColumn, 10, colours(5, kMenuBackground)));
    EXPECT_EQ(run.text(5, c.timeColumn, 9), "14:07:00 ");
    EXPECT_TRUE(run.allAttribute(5, c.timeColumn, 8, colours(5, kMenuBackground)));
    // The rest of the screen keeps the colours in effect when it was cleared.
    EXPECT_EQ(run.attribute(1, 1), colours(kMenuForeground, kMenuBackground));
    EXPECT_EQ(run.attribute(24, 80), colours(kMenuForeground, kMenuBackground));

    EXPECT_EQ(run.text(c.promptRow, c.promptColumn, static_cast<int>(c.prompt.size())), c.prompt);
    EXPECT_TRUE(run.allAttribute(c.promptRow, c.promptColumn, static_cast<int>(c.prompt.size()), colours(3, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, CalculatorHead,
    ::testing::Values(
        HeadCase{"Forecast", runForecast, lines({"30", "N"}), "WEATHER FORECAST PROGRAM", 25, 14, 32, 33, 7, 12,
                 "ENTER CURRENT BAROMETRIC PRESSURE                  "},
        HeadCase{"WindChill", runWindChill, lines({"30", "20"}), "WIND CHILL CALCULATION", 27, 11, 34, 35, 7, 12,
                 "ENTER TEMPERATURE IN FAHRENHEIT                    "},
        HeadCase{"HeatIndex", runHeatIndex, lines({"90", "50", "n"}), "HEAT INDEX CALCULATION", 27, 11, 34, 35, 7, 11,
                 "ENTER THE CURRENT TEMPERATURE IN DEGREES FAHRENHEIT "},
        HeadCase{"TemperatureHumidityIndex", runTemperatureHumidityIndex, lines({"90", "50", "n"}),
                 "TEMPERATURE HUMIDITY INDEX", 26, 12, 34, 35, 11, 12,
                 "ENTER THE TEMPERATURE IN FAHRENHEIT                 "},
        HeadCase{"DewPoint", runDewPoint, lines({"70", "50"}), "DEW POINT CALCULATION", 28, 10, 34, 35, 7, 12,
                 "ENTER TEMPERATURE IN FAHRENHEIT                    "}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

// The answer is read at the end of the prompt, and a calculator leaves 7 on 0, border 0
// (the explanation tables leave their own colours).
TEST(CalculatorScreen, ReadsAnswersAtThePromptEndAndLeavesPlainColours) {
    CalculatorRun run(lines({"30", "20"}));
    run.machine().setColours(kMenuForeground, kMenuBackground, 5);
    ASSERT_EQ(run.run(runWindChill), 0);
    EXPECT_EQ(run.text(7, 63, 3), "30 ");
    EXPECT_EQ(run.text(8, 63, 3), "20 ");
    EXPECT_EQ(run.attribute(7, 63), colours(3, 0));
    EXPECT_EQ(run.machine().foreground(), 7);
    EXPECT_EQ(run.machine().background(), 0);
    EXPECT_EQ(run.machine().border(), 0);
}

// Text that is no number is refused where it was typed, in sight: "NOT A NUMBER" stands
// there, cut at the end of the row, through the two seconds (36 ticks) of a refusal,
// with one beep, and the place is blank again when the number is asked for anew.
TEST(CalculatorScreen, TextThatIsNoNumberIsRefusedInSightForTwoSeconds) {
    const struct {
        int column;
        std::string shown;
    } cases[] = {{63, "NOT A NUMBER"}, {76, "NOT A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        CalculatorRun run(lines({"wind", "7"}));
        std::vector<std::string> seen;
        run.machine().setTickHandler([&] { seen.push_back(run.textFrom(8, c.column)); });
        float value = 0;
        ASSERT_EQ(run.headless().run([&](Machine& m) { value = askNumber(m, 8, c.column, "", {}); }), 0);
        EXPECT_FLOAT_EQ(value, 7.0f);
        std::string refusal = c.shown + std::string(static_cast<std::size_t>(81 - c.column) - c.shown.size(), ' ');
        EXPECT_EQ(seen, std::vector<std::string>(36, refusal));
        EXPECT_EQ(run.text(8, c.column, 2), "7 ");
        EXPECT_EQ(std::count(run.events().begin(), run.events().end(), "beep"), 1);
    }
}

}  // namespace
}  // namespace nimbra::testing
