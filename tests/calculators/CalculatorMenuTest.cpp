#include <gtest/gtest.h>

#include <algorithm>

#include "CalculatorFixture.h"
#include "plotter/calculators/CalculatorMenu.h"

namespace nimbra::testing {
namespace {

constexpr std::string_view kContinuePrompt = "Press a key or click to continue ...";

// The keys that choose item `item` of a menu that opens on item 1.
std::string choose(int item) {
    std::string script;
    for (int i = 1; i < item; ++i) script += "key Down\n";
    return script + "key Enter\n";
}

int count(const std::vector<std::string>& events, std::string_view event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// Declining an explanation table goes straight back to the menu: the next key is the
// menu's, so Escape leaves at once (a continue prompt would have taken it).
struct DeclineCase {
    int item;
    std::string answer;
};

class CalculatorMenuDecline : public ::testing::TestWithParam<DeclineCase> {};

TEST_P(CalculatorMenuDecline, SkipsTheContinuePrompt) {
    const DeclineCase& c = GetParam();
    CalculatorRun run(choose(c.item) + lines({"90", "50", c.answer}) + "snap menu\nkey Esc\n");
    ASSERT_EQ(run.run(runCalculatorMenu), 0);
    EXPECT_FALSE(run.plotter().skipContinuePrompt);
    EXPECT_EQ(run.snapshotText("menu", 25).find(kContinuePrompt), std::string::npos);
    EXPECT_EQ(run.snapshotAttributes("menu", 1).substr(0, 2), "6E");  // cleared in 14 on 6
}

INSTANTIATE_TEST_SUITE_P(Items, CalculatorMenuDecline,
                         ::testing::Values(DeclineCase{3, "n"}, DeclineCase{4, "n"}, DeclineCase{4, "N"}));

// Every other ending shows the continue prompt at row 25, column 21 in the colours the
// calculator left, and a key or click goes back to the menu.
struct PromptCase {
    const char* name;
    std::string script;  // the choice and the answers
    std::string promptAttribute;
};

class CalculatorMenuPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(CalculatorMenuPrompt, ShowsTheContinuePromptAndReturnsToTheMenu) {
    const PromptCase& c = GetParam();
    CalculatorRun run(c.script + "snap prompt\nkey Space\nsnap menu\nkey Esc\n");
    ASSERT_EQ(run.run(runCalculatorMenu), 0);
    std::string row = run.snapshotText("prompt", 25);
    EXPECT_EQ(row.substr(20, kContinuePrompt.size()), kContinuePrompt);
    EXPECT_EQ(run.snapshotAttributes("prompt", 25).substr(40, 2), c.promptAttribute);
    EXPECT_EQ(run.snapshotText("menu", 25).find(kContinuePrompt), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CalculatorMenuPrompt,
    ::testing::Values(PromptCase{"Forecast", choose(1) + lines({"30", "n"}), "07"},
                      PromptCase{"WindChill", choose(2) + lines({"30", "20"}), "07"},
                      PromptCase{"IndexTable", choose(3) + lines({"90", "50", "y"}), "1F"},
                      PromptCase{"HeatIndexTable", choose(4) + lines({"90", "50", "y"}), "1F"},
                      PromptCase{"HeatIndexEmptyAnswer", choose(4) + lines({"90", "50", ""}), "1F"},
                      PromptCase{"DewPoint", choose(5) + lines({"70", "50"}), "07"}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// Leaving by " Main Menu " or Escape beeps when beeps are on.
struct LeaveCase {
    const char* name;
    std::string script;
    char beepMode;
    int beeps;
};

class CalculatorMenuLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(CalculatorMenuLeave, BeepsWhenBeepsAreOn) {
    const LeaveCase& c = GetParam();
    CalculatorRun run(c.script, c.beepMode);
    ASSERT_EQ(run.run(runCalculatorMenu), 0);
    EXPECT_EQ(count(run.events(), "beep"), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Leaving, CalculatorMenuLeave,
                         ::testing::Values(LeaveCase{"EscapeSounding", "key Esc\n", 'S', 1},
                                           LeaveCase{"MainMenuSounding", choose(6), 'S', 1},
                                           LeaveCase{"EscapeQuiet", "key Esc\n", 'Q', 0},
                                           LeaveCase{"MainMenuQuiet", choose(6), 'Q', 0}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The calculators type with Caps Lock and Num Lock on, so lower-case letters arrive as
// capitals; the menu switches every lock off again.
TEST(CalculatorMenuLocks, CapsLockIsOnWhileACalculatorRuns) {
    CalculatorRun run(choose(1) + lines({"29.5", "sw", "nw", "r"}) + "snap forecast\nkey Space\nkey Esc\n");
    ASSERT_EQ(run.run(runCalculatorMenu), 0);
    EXPECT_EQ(run.snapshotText("forecast", 8).substr(62, 3), "SW ");
    EXPECT_EQ(run.snapshotText("forecast", 13).substr(42, 2), "N ");
    EXPECT_EQ(run.snapshotText("forecast", 14).substr(42, 3), "C8 ");
    std::vector<std::string> locks;
    for (const std::string& event : run.events())
        if (event.rfind("locks", 0) == 0) locks.push_back(event);
    EXPECT_EQ(locks, (std::vector<std::string>{"locks 60", "locks 00"}));
    EXPECT_EQ(run.machine().keyboard.lockFlags(), 0);
}

}  // namespace
}  // namespace nimbra::testing

namespace nimbra::testing {
namespace {

// The clock runs at row 25, column 68 in the clock attribute while the menu and the
// calculators are shown, and is off from the moment an explanation table is drawn until
// the menu is drawn again. A wait lets a second pass, so that a clock that is on repaints.
struct ClockCase {
    const char* name;
    std::string before, after;  // the steps up to the look at the clock, and the rest
    bool clockShown;
};

class CalculatorMenuClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CalculatorMenuClock, RunsExceptOverTheExplanationTables) {
    const ClockCase& c = GetParam();
    CalculatorRun run(c.before + "wait 18\nsnap clock\n" + c.after + "key Esc\n");
    ASSERT_EQ(run.run(runCalculatorMenu), 0);
    std::string clock = run.snapshotText("clock", 25).substr(67, 11);
    if (c.clockShown) {
        EXPECT_EQ(clock.substr(0, 6), "02:07:");
        EXPECT_EQ(clock.substr(8), " pm");
        EXPECT_EQ(run.snapshotAttributes("clock", 25).substr(2 * 67, 22), "4F4F4F4F4F4F4F4F4F4F4F");
    } else {
        EXPECT_EQ(clock, std::string(11, ' '));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CalculatorMenuClock,
    ::testing::Values(
        ClockCase{"Menu", "", "", true},
        ClockCase{"WindChillPrompt", choose(2) + lines({"30", "20"}), "key Space\n", true},
        ClockCase{"ForecastQuestion", choose(1), lines({"30", "n"}) + "key Space\n", true},
        ClockCase{"HeatIndexTable", choose(4) + lines({"90", "50", "y"}), "key Space\n", false},
        ClockCase{"IndexTable", choose(3) + lines({"90", "50", "y"}), "key Space\n", false},
        ClockCase{"MenuAfterDeclinedTable", choose(4) + lines({"90", "50", "n"}), "", true}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbra::testing
