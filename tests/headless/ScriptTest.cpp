/*
 * Checks how parseScript turns script text into a list of ScriptStep values and how it refuses
 * text, without playing any step. Accepted scripts are compared with the expected steps by index,
 * so the order of the script's lines matters. Refused ones are compared by their exact error text,
 * so rewording a message in the parser means changing it here as well. The lookup of key names,
 * keyNamed, is also tested on its own, apart from any script.
 */
#include <gtest/gtest.h>

#include "displays/headless/Script.h"

namespace nimbra {
namespace {

TEST(Script, ReadsEveryKindOfStep) {
    std::vector<ScriptStep> steps;
    std::string error;
    // Seventeen lines give fifteen steps: the comment and the empty line add none, so steps[0] is
    // already the first key.
    ASSERT_TRUE(parseScript("# a comment\n\nkey Enter\nkey x\ntype ab c\nline hi\nline\nmove 10 40\n"
                            "click left\nclick right 3 4\npress left\nrelease right\nwait 18\nsnap menu\nkey F10\n"
                            "wheel down\nwheel up 3\n",
                            steps, error))
        << error;
    ASSERT_EQ(steps.size(), 15u);
    EXPECT_EQ(steps[0].keys, std::vector<KeyEvent>{ordinaryKey(13)});
    EXPECT_EQ(steps[1].keys, std::vector<KeyEvent>{ordinaryKey('x')});
    // A type step keeps the blank inside its text and adds no Enter, whereas a line step ends with
    // key 13, and one with no text is that key alone.
    EXPECT_EQ(steps[2].keys, (std::vector<KeyEvent>{ordinaryKey('a'), ordinaryKey('b'), ordinaryKey(' '), ordinaryKey('c')}));
    EXPECT_EQ(steps[3].keys, (std::vector<KeyEvent>{ordinaryKey('h'), ordinaryKey('i'), ordinaryKey(13)}));
    EXPECT_EQ(steps[4].keys, std::vector<KeyEvent>{ordinaryKey(13)});
    EXPECT_EQ(steps[5].kind, ScriptStep::Kind::move);
    EXPECT_EQ(steps[5].row, 10);
    EXPECT_EQ(steps[5].column, 40);
    EXPECT_EQ(steps[6].kind, ScriptStep::Kind::click);
    // Rows start at 1, so row 0 marks a click given without a place; it is not a position on the
    // screen.
    EXPECT_EQ(steps[6].row, 0);
    EXPECT_EQ(steps[7].button, MouseButton::right);
    EXPECT_EQ(steps[7].row, 3);
    EXPECT_EQ(steps[8].kind, ScriptStep::Kind::press);
    EXPECT_EQ(steps[9].kind, ScriptStep::Kind::release);
    EXPECT_EQ(steps[10].ticks, 18);
    EXPECT_EQ(steps[11].name, "menu");
    // Function keys are extended keys with consecutive codes here: F1 is 59, so F10 is 59 + 9 =
    // 68.
    EXPECT_EQ(steps[12].keys, std::vector<KeyEvent>{extendedKey(68)});
    EXPECT_EQ(steps[13].kind, ScriptStep::Kind::wheel);
    // The sign of notches is the direction, down positive and up negative, and the count is 1 when
    // the script gives no number.
    EXPECT_EQ(steps[13].notches, 1);
    EXPECT_EQ(steps[14].notches, -3);
}

TEST(Script, NamedKeys) {
    struct Case {
        const char* name;
        KeyEvent key;
    };
    // Esc, Tab, Backspace and Enter are ordinary keys with their character codes; the arrow,
    // paging and function keys are extended keys with scan codes. The last case, in lower case,
    // has to find the same key as Enter.
    const Case cases[] = {{"Esc", ordinaryKey(27)}, {"Up", extendedKey(72)}, {"Down", extendedKey(80)},
                          {"Home", extendedKey(71)}, {"End", extendedKey(79)}, {"PgUp", extendedKey(73)},
                          {"PgDn", extendedKey(81)}, {"Left", extendedKey(75)}, {"Right", extendedKey(77)},
                          {"Tab", ordinaryKey(9)},   {"Backspace", ordinaryKey(8)}, {"F1", extendedKey(59)},
                          {"enter", ordinaryKey(13)}};
    for (const Case& c : cases) {
        KeyEvent key;
        ASSERT_TRUE(keyNamed(c.name, key)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
    }
}

// The four steps pair the lowest and highest row and column in all four ways, so both ends of 1-25
// and 1-80 have to be accepted. The places one past each end are refused in the test of wrong
// steps below.
TEST(Script, PlacesReachEveryCornerOfTheScreen) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parseScript("move 1 1\nmove 25 80\nclick left 25 1\nclick right 1 80\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].row, 25);
    EXPECT_EQ(steps[1].column, 80);
    EXPECT_EQ(steps[3].row, 1);
    EXPECT_EQ(steps[3].column, 80);
}

TEST(Script, SnapWaitsIsSwitchedOnAndOff) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parseScript("snapwaits on\nsnapwaits off\n", steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::snapWaits);
    EXPECT_TRUE(steps[0].on);
    EXPECT_EQ(steps[1].kind, ScriptStep::Kind::snapWaits);
    EXPECT_FALSE(steps[1].on);
}

// A line that is no step names its line; a known step with a wrong rest also names the
// step and what it takes, a place off the 80 x 25 screen the ranges.
TEST(Script, AWrongStepNamesItsLineAndWhatTheStepTakes) {
    const char* kPlace = "a row 1-25 and a column 1-80";
    const struct {
        std::string line;
        std::string message;  // after "script line 2: "
    } cases[] = {
        {"jump 3", "unknown step 'jump 3'"},
        {"key Nothing", "'key Nothing': key takes a key name (Enter, Esc, Up, F1 to F10, ...) or one character"},
        {"move 3", std::string("'move 3': move takes ROW COLUMN, ") + kPlace},
        {"click middle", std::string("'click middle': click takes left or right, then ROW COLUMN if given, ") + kPlace},
        {"press middle", "'press middle': press takes left or right"},
        {"wait -1", "'wait -1': wait takes a number of ticks, 0 or more"},
        {"snap a/b", "'snap a/b': snap takes one name without '/'"},
        {"snapwaits", "'snapwaits': snapwaits takes on or off"},
        {"snapwaits yes", "'snapwaits yes': snapwaits takes on or off"},
        {"snapwaits on off", "'snapwaits on off': snapwaits takes on or off"},
        // places off the 80 x 25 screen, one of them too far for driver units
        {"move 30 90", std::string("'move 30 90': move takes ROW COLUMN, ") + kPlace},
        {"move 0 40", std::string("'move 0 40': move takes ROW COLUMN, ") + kPlace},
        {"move 26 40", std::string("'move 26 40': move takes ROW COLUMN, ") + kPlace},
        {"move 12 0", std::string("'move 12 0': move takes ROW COLUMN, ") + kPlace},
        {"move 12 81", std::string("'move 12 81': move takes ROW COLUMN, ") + kPlace},
        {"move 1 2000000000", std::string("'move 1 2000000000': move takes ROW COLUMN, ") + kPlace},
        {"click left 0 0", std::string("'click left 0 0': click takes left or right, then ROW COLUMN if given, ") + kPlace},
        {"click right -5 3", std::string("'click right -5 3': click takes left or right, then ROW COLUMN if given, ") + kPlace},
        {"wheel", "'wheel': wheel takes up or down, then a number of notches, 1 or more, if given"},
        {"wheel left", "'wheel left': wheel takes up or down, then a number of notches, 1 or more, if given"},
        {"wheel down 0", "'wheel down 0': wheel takes up or down, then a number of notches, 1 or more, if given"},
        {"wheel up 2 3", "'wheel up 2 3': wheel takes up or down, then a number of notches, 1 or more, if given"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(parseScript("key Enter\n" + c.line + "\n", steps, error)) << c.line;
        EXPECT_EQ(error, "script line 2: " + c.message);
    }
}

}  // namespace
}  // namespace nimbra
