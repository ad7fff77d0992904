#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra::testing {
namespace {

// From the credits through the main menu's " Data Analysis     " into every calculator.
// Caps Lock is on while a calculator runs, so lower-case letters arrive as capitals. The
// waits let a second pass, so that a clock that is on paints itself again.
constexpr std::string_view kScript = R"(key Space
key Down
key Down
key Down
key Down
key Down
key Enter
snap calculator-menu
key Down
key Enter
line 30
snapwaits on
line calm
snapwaits off
line 20
wait 18
snap wind-chill
key Space
key Down
key Down
key Down
key Enter
line 100
line 70
snap heat-index
line n
key Down
key Down
key Down
key Down
key Enter
line 70
line 50
snap dew-point
key Space
key Down
key Down
key Enter
line 90
line 50
line y
wait 18
snap index-table
key Space
key Enter
line 30.02
line e
line f
line r
snap forecast
key Space
key Esc
key Esc
)";

std::vector<std::string> snapshotRows(const std::filesystem::path& file) {
    std::vector<std::string> rows;
    std::string content = readFile(file);
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        rows.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    rows.resize(25);
    return rows;
}

// Row `row` from column `column` on, as the snapshot shows it (these rows are plain ASCII).
std::string shownFrom(const std::vector<std::string>& rows, int row, int column) {
    std::string text = rows[static_cast<std::size_t>(row - 1)];
    text = text.size() >= static_cast<std::size_t>(column) ? text.substr(static_cast<std::size_t>(column - 1)) : "";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A scripted run of zepho in a fresh directory whose "ZEPHO.PRM" has menu background 3,
// so the clock shows bright white on cyan (3F); beeps are on.
class ZephoCalculators : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::path zepho = builtProgram("zepho");
        if (!std::filesystem::exists(zepho)) GTEST_SKIP() << "zepho has not been built at " << zepho;
        work_.write("ZEPHO.PRM", ParameterFields().colour(8, 3).file());
        run_ = runScripted(zepho, work_.path(), kScript);
    }

    std::vector<std::string> text(const std::string& name) { return snapshotRows(run_.snapshots / (name + ".txt")); }
    std::vector<std::string> attributes(const std::string& name) {
        return snapshotRows(run_.snapshots / (name + ".attr"));
    }

    TempDirectory work_;
    ProgramRunResult run_;
};

TEST_F(ZephoCalculators, ShowTheirResultsOnTheScreen) {
    ASSERT_EQ(run_.status, 0) << run_.errors;

    // Start-up fills menu 7; the main menu's sixth item opens it over a cleared screen.
    std::vector<std::string> menu = text("calculator-menu");
    EXPECT_NE(menu[7].find(" Select Computation Desired  "), std::string::npos);
    EXPECT_NE(menu[14].find(" Main Menu                  "), std::string::npos);
    EXPECT_EQ(attributes("calculator-menu")[0].substr(0, 4), "3E3E");  // 14 on 3

    std::vector<std::string> windChill = text("wind-chill");
    EXPECT_EQ(shownFrom(windChill, 2, 27), "WIND CHILL CALCULATION");
    EXPECT_EQ(shownFrom(windChill, 4, 34), "03-05-1988");
    EXPECT_EQ(shownFrom(windChill, 19, 15), "WIND CHILL TEMPERATURE =  4 DEGREES FAHRENHEIT");
    // A wind speed typed as a word was refused in sight before 20 was typed.
    EXPECT_EQ(shownFrom(text("wait-1"), 8, 12), "ENTER WIND SPEED IN MILES PER HOUR                 NOT A NUMBER");
    EXPECT_EQ(shownFrom(windChill, 8, 63), "20");
    EXPECT_EQ(shownFrom(windChill, 25, 21).substr(0, 36), "Press a key or click to continue ...");
    // The clock goes on at row 25, column 68 in bright white on the menu background.
    EXPECT_EQ(shownFrom(windChill, 25, 68).size(), 11u);
    EXPECT_EQ(shownFrom(windChill, 25, 68).substr(0, 6), "02:07:");
    EXPECT_EQ(shownFrom(windChill, 25, 68).substr(8), " pm");
    EXPECT_EQ(attributes("wind-chill")[24].substr(2 * 67, 22), std::string("3F3F3F3F3F3F3F3F3F3F3F"));

    std::vector<std::string> heatIndex = text("heat-index");
    EXPECT_EQ(shownFrom(heatIndex, 19, 19), "APPARENT TEMPERATURE =  165.3798  F");
    EXPECT_EQ(shownFrom(heatIndex, 20, 19), "SEVERE SULTRINESS...");
    EXPECT_EQ(shownFrom(heatIndex, 23, 16), "View H/I  Explanation & Danger Table? (Y/N)");

    // Declining the table went straight on to the menu and the dew point.
    std::vector<std::string> dewPoint = text("dew-point");
    EXPECT_EQ(shownFrom(dewPoint, 2, 28), "DEW POINT CALCULATION");
    EXPECT_EQ(shownFrom(dewPoint, 19, 21), "DEW POINT CALCULATION =  50.56034");

    std::vector<std::string> indexTable = text("index-table");
    EXPECT_EQ(shownFrom(indexTable, 2, 1), "    Your Temperature-Humidity Index reading was  79.65 .");
    EXPECT_EQ(shownFrom(indexTable, 25, 1),
              "                    Press a key or click to continue ...");  // the clock is off
    EXPECT_EQ(attributes("index-table")[24].substr(2 * 20, 4), "1F1F");
    EXPECT_EQ(attributes("index-table")[0].substr(0, 4), "1E1E");

    std::vector<std::string> forecast = text("forecast");
    EXPECT_EQ(shownFrom(forecast, 13, 12), "WIND CONDITION CODE IS         S");
    EXPECT_EQ(shownFrom(forecast, 14, 12), "BAROMETRIC CODE IS             C4");
    EXPECT_EQ(shownFrom(forecast, 17, 15), "SUMMER RAIN PROBABLE 12/24 HOURS.  WINTER");
    EXPECT_EQ(shownFrom(forecast, 23, 15), "WINDS SET IN FROM THE NORTHEAST.");
    EXPECT_EQ(attributes("forecast")[16].substr(2 * 14, 4), "0D0D");

    EXPECT_NE(run_.events.find("locks 60"), std::string::npos);
    EXPECT_NE(run_.events.find("beep"), std::string::npos);  // leaving the calculator menu, beeps on
}

}  // namespace
}  // namespace nimbra::testing
