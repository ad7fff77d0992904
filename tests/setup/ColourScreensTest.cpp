/*
 * Runs the colour questions, the colour chart and the sample menu against a scripted keyboard,
 * then reads back the screen, the stored fields and the event log. A SetupRun takes its script
 * when it is built, and changes to state.text come before run, which hands that state to the
 * function under test. Where the script runs out while a screen still waits for input, run gives
 * 3, and where the function returns it gives 0. Text that a later screen wipes is caught by a
 * RowWatch or by a snap in the script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SetupTesting.h"
#include "setup/ColourScreens.h"

namespace nimbra {
namespace {

using testing::rowWith;
using testing::RowWatch;
using testing::SetupRun;
using testing::StoredFile;

// An attribute row holds two hexadecimal digits for each screen column, background first, so the
// 1-based column 15 starts at offset 2 * 14 = 28.
std::string attributeAt(const std::string& attributes, int column) {
    return attributes.substr(static_cast<std::size_t>(2 * (column - 1)), 2);
}

struct ColourCase {
    int item;
    std::string answer;
    // An accepted answer is stored as two digits whatever was typed: "7" and "007" both become
    // "07".
    std::string expectedField;  // the stored field when the answer is refused
    bool refused;
};

void PrintTo(const ColourCase& entry, std::ostream* out) {
    *out << "item " << entry.item << ", answer \"" << entry.answer << "\"";
}

class ColourEntryTest : public ::testing::TestWithParam<ColourCase> {};

// One answer, then Enter: a refused answer (out of range, or any character but a digit)
// shows "NOT A VALID COLOR" and the item's screen again, where Enter keeps the colour
// stored before.
TEST_P(ColourEntryTest, StoresTwoDigitsOrRefuses) {
    const ColourCase& entry = GetParam();
    // After a refusal the second, empty line answers the repeated question. After an accepted
    // answer it keeps the next item's colour instead, so either way a later item is left waiting.
    SetupRun setup("line " + entry.answer + "\nline\n", StoredFile::found);
    // The watch has to be in place before run, because row 10 is drawn afresh for the next
    // question and the refusal is gone by the end.
    RowWatch watch(setup.headless, 10);
    EXPECT_EQ(setup.run([&](SetupState& state) { askColours(state, entry.item); }), 3)
        << "after its item the next item's screen waits for the script";
    EXPECT_EQ(setup.state.text.colours[static_cast<std::size_t>(entry.item)], entry.expectedField);
    // The prompt fills columns 26 to 36 and the answer starts at column 37. Cutting or padding to
    // 41 puts the message at column 42, so 99999999999 shows just its first five digits before it.
    std::string refusal = std::string(25, ' ') + "SELECTION :" + entry.answer;
    refusal.resize(41, ' ');
    refusal += "NOT A VALID COLOR";
    bool shown = false;
    for (const std::string& row : watch.seen()) shown = shown || row == rowWith(1, refusal);
    EXPECT_EQ(shown, entry.refused);
}

// Item 1 takes 15, but item 8 refuses 8 and item 9 refuses 12, as these backgrounds end at 7. The
// answers 7.4, +7 and 1E10 would get through a general number parser, and 4294967303 is 2^32 + 7,
// which would pass as 7 if the value wrapped at 32 bits.
INSTANTIATE_TEST_SUITE_P(Answers, ColourEntryTest,
                         ::testing::Values(ColourCase{1, "7", "07", false}, ColourCase{1, "15", "15", false},
                                           ColourCase{1, "0", "00", false}, ColourCase{1, "007", "07", false},
                                           ColourCase{1, "16", "10", true}, ColourCase{1, "-1", "10", true},
                                           ColourCase{8, "8", "01", true}, ColourCase{8, "7", "07", false},
                                           ColourCase{9, "12", "07", true}, ColourCase{11, "7", "07", false},
                                           ColourCase{1, "7.4", "10", true}, ColourCase{6, "13.6", "15", true},
                                           ColourCase{1, "abc", "10", true}, ColourCase{1, "1a", "10", true},
                                           ColourCase{1, "+7", "10", true}, ColourCase{1, "99999999999", "10", true},
                                           ColourCase{1, "1E10", "10", true}, ColourCase{1, "-1E10", "10", true},
                                           ColourCase{1, "4294967303", "10", true}));

TEST(ColourScreenTest, ScreenNamesTheItemAndItsCurrentColour) {
    // The empty line keeps item 3 as stored and brings up item 4, whose colour is set here before
    // the run.
    SetupRun setup("line\n", StoredFile::found);
    setup.state.text.colours[4] = "12";
    EXPECT_EQ(setup.run([](SetupState& state) { askColours(state, 3); }), 3);
    const testing::HeadlessMachine& screen = setup.headless;
    // Item 4 waits: its screen is on show.
    EXPECT_EQ(screen.textRow(5), rowWith(15, "SELECT THE COLOR FOR :Echo Level #4 - High"));
    EXPECT_EQ(attributeAt(screen.attributeRow(5), 15), "08");
    // The label is 22 characters long, so the item's name starts at column 15 + 22 = 37, brighter
    // than the label.
    EXPECT_EQ(attributeAt(screen.attributeRow(5), 37), "0F");
    EXPECT_EQ(screen.textRow(7), rowWith(11, "Hit <ENTER> for the current color, which is LT. RED"));
    EXPECT_EQ(attributeAt(screen.attributeRow(7), 11), "07");
    // The colour's name starts 44 columns after column 11 and is drawn in the colour it names: 12
    // is 0C.
    EXPECT_EQ(attributeAt(screen.attributeRow(7), 55), "0C");
    EXPECT_EQ(screen.textRow(10), rowWith(26, "SELECTION :"));
    EXPECT_EQ(attributeAt(screen.attributeRow(10), 26), "08");
}

TEST(ColourScreenTest, BlackIsNamedInWhite) {
    SetupRun setup("", StoredFile::found);
    setup.state.text.colours[2] = "00";
    EXPECT_EQ(setup.run([](SetupState& state) { askColours(state, 2); }), 3);
    EXPECT_EQ(setup.headless.textRow(7), rowWith(11, "Hit <ENTER> for the current color, which is BLACK"));
    // Colour 0 drawn in itself would be black on black, so its name takes 07.
    EXPECT_EQ(attributeAt(setup.headless.attributeRow(7), 55), "07");
}

TEST(ColourScreenTest, ChartShowsEveryColourInItself) {
    SetupRun setup("", StoredFile::found);
    setup.run([](SetupState& state) { showColourChart(state.machine()); });
    const testing::HeadlessMachine& screen = setup.headless;
    EXPECT_EQ(screen.textRow(13), rowWith(2, "0 =BLACK"));
    EXPECT_EQ(attributeAt(screen.attributeRow(13), 2), "07");
    EXPECT_EQ(screen.textRow(15),
              rowWith(1, " 1 =BLUE       2 =GREEN      3 =CYAN       4 =RED        5 =MAGENTA"));
    EXPECT_EQ(screen.textRow(17),
              rowWith(1, " 6 =BROWN      7 =WHITE      8 =GREY       9 =LT. BLUE   10 =LT. GREEN"));
    EXPECT_EQ(screen.textRow(19),
              rowWith(1, " 11 =LT. CYAN  12 =LT. RED   13 =LT. MAG.  14 =YELLOW    15 =H.I. WHITE"));
    struct Entry {
        int row, column;
        std::string attribute;
    };
    // The chart's cells are 14 columns wide and start at columns 1, 15, 29, 43 and 57. The colour
    // covers the whole cell, so column 57 already has it although the digit 5 stands at column 58.
    for (const Entry& entry : {Entry{15, 2, "01"}, Entry{15, 57, "05"}, Entry{17, 15, "07"}, Entry{17, 57, "0A"},
                               Entry{19, 1, "0B"}, Entry{19, 64, "0F"}}) {
        SCOPED_TRACE(std::to_string(entry.row) + ", " + std::to_string(entry.column));
        EXPECT_EQ(attributeAt(screen.attributeRow(entry.row), entry.column), entry.attribute);
    }
}

TEST(ColourScreenTest, FirstRunLeavesRowSevenEmptyAndRefusesAnEmptyAnswer) {
    // Without a stored file there is no colour for Enter to keep, so the empty line is refused and
    // the 4 is taken on the second try.
    SetupRun setup("line\nline 4\n", StoredFile::missing);
    RowWatch watch(setup.headless, 10);
    // Item 13 is the last one, so askColours returns here and the status is 0 rather than 3.
    EXPECT_EQ(setup.run([](SetupState& state) { askColours(state, 13); }), 0);
    EXPECT_EQ(setup.state.text.colours[13], "04");
    EXPECT_EQ(setup.headless.textRow(7), rowWith(1, ""));
    ASSERT_FALSE(watch.seen().empty());
    // Offset 41 is column 42, where the message starts, and 17 is its length.
    EXPECT_EQ(watch.seen().front().substr(41, 17), "NOT A VALID COLOR");
}

// The sample menu, centred like every menu of the package: header on row 10, the rule on
// row 11, the four items on rows 12 to 15 from column 31.
constexpr int kHeaderRow = 10;
// Screen rows count from 1 but the snapshot's vector from 0: rows[kFirstItemRow - 1] is the first
// item and rows[kFirstItemRow] the second.
constexpr int kFirstItemRow = 12;
constexpr int kMenuLeft = 31;

TEST(SampleMenuTest, ShowsTheScreenAndMenuInTheColoursTyped) {
    // The snapshot is taken while the menu is up and is read back as sample.txt and sample.attr.
    // Enter then picks the first item, which accepts the colours.
    SetupRun setup("snap sample\nkey Enter\n", StoredFile::found);
    ParameterText& text = setup.state.text;
    // The six colours work in pairs of background and foreground: 8 with 13 for the text view
    // (3C), 9 with 10 for the items (2E), 11 with 12 for the header (6F). They all differ, so a
    // mixed-up pair shows.
    text.colours[8] = "03";
    text.colours[9] = "02";
    text.colours[10] = "14";
    text.colours[11] = "06";
    text.colours[12] = "15";
    text.colours[13] = "12";
    prepareSampleMenu(setup.state.program.menus);
    EXPECT_EQ(setup.run([](SetupState& state) { showSampleMenu(state); }), 0);
    std::vector<std::string> rows, attributes;
    {
        std::string snapText = setup.headless.directory().read("sample.txt");
        std::string snapAttributes = setup.headless.directory().read("sample.attr");
        // Each turn moves start just past the next newline. The snapshot's last line ends in one
        // too, which brings start to the size and ends the loop.
        for (std::size_t start = 0; start < snapText.size(); start = snapText.find('\n', start) + 1)
            rows.push_back(snapText.substr(start, snapText.find('\n', start) - start));
        for (std::size_t start = 0; start < snapAttributes.size(); start = snapAttributes.find('\n', start) + 1)
            attributes.push_back(snapAttributes.substr(start, snapAttributes.find('\n', start) - start));
    }
    // The checks below index into the rows, so a snapshot of another height has to stop the test
    // here.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[3], rowWith(22, "<<<<THIS IS A SAMPLE MENU SCREEN>>>>"));
    EXPECT_EQ(rows[5], rowWith(10, "(This text is in the color of your text view color selection)"));
    EXPECT_EQ(attributeAt(attributes[3], 22), "3C") << "text view colour on the menu background";
    EXPECT_NE(rows[kHeaderRow - 1].find("\u2502    Sample menu    \u2502"), std::string::npos) << rows[kHeaderRow - 1];
    EXPECT_EQ(attributeAt(attributes[kHeaderRow - 1], kMenuLeft - 1), "2E") << "the border in the item colours";
    EXPECT_EQ(attributeAt(attributes[kHeaderRow - 1], kMenuLeft), "6F") << "header colours";
    EXPECT_NE(rows[kFirstItemRow].find("\u2502  Redo selections  \u2502"), std::string::npos) << rows[kFirstItemRow];
    EXPECT_EQ(attributeAt(attributes[kFirstItemRow], kMenuLeft), "2E") << "item colours";
    // Swapping 2E would give background 14, but a background has three bits here: 14 loses its
    // bright bit and becomes 6, hence 62.
    EXPECT_EQ(attributeAt(attributes[kFirstItemRow - 1], kMenuLeft), "62") << "the bar: item colours swapped";
    EXPECT_EQ(setup.headless.events(), std::vector<std::string>{}) << "the toggles were off already";
}

struct SampleChoiceCase {
    std::string name;
    std::string keys;  // choosing in the first showing of the menu
    bool redo;
};

void PrintTo(const SampleChoiceCase& entry, std::ostream* out) { *out << entry.name; }

class SampleChoiceTest : public ::testing::TestWithParam<SampleChoiceCase> {};

// "Redo selections" (items 2 and 4) and leaving the menu ask colours 8 to 13 again with
// the toggles on, then show the sample again; "These colors OK" (items 1 and 3) accepts.
TEST_P(SampleChoiceTest, RedoAsksTheMenuColoursAgain) {
    const SampleChoiceCase& entry = GetParam();
    std::string script = entry.keys;
    // One answer for each of the items 8 to 13, then Enter on the first item of the menu shown
    // again, without which the run would end waiting.
    if (entry.redo) script += "line 2\nline 3\nline 4\nline 5\nline 6\nline 7\nkey Enter\n";
    SetupRun setup(script, StoredFile::found);
    prepareSampleMenu(setup.state.program.menus);
    setup.headless.machine().setLockFlags(kEntryLocks);
    // This is a copy, taken before the run, while the reference below sees the fields as the run
    // left them.
    ParameterText before = setup.state.text;
    EXPECT_EQ(setup.run([](SetupState& state) { showSampleMenu(state); }), 0);
    const ParameterText& after = setup.state.text;
    for (int item = 1; item <= 7; ++item) EXPECT_EQ(after.colours[item], before.colours[item]) << "item " << item;
    std::vector<std::string> redone = {"02", "03", "04", "05", "06", "07"};
    for (int item = 8; item <= 13; ++item)
        EXPECT_EQ(after.colours[item], entry.redo ? redone[item - 8] : before.colours[item]) << "item " << item;
    // The first "locks 60" comes from the test's own setLockFlags, and "locks 00" from the menu
    // turning the toggles off. A redo adds one more pair: on for the questions, off for the second
    // menu.
    std::vector<std::string> locks = {"locks 60", "locks 00"};
    if (entry.redo) locks.insert(locks.end(), {"locks 60", "locks 00"});
    EXPECT_EQ(setup.headless.events(), locks);
}

// Up from the first item wraps round to the fourth, so "second redo" needs a single key.
INSTANTIATE_TEST_SUITE_P(Choices, SampleChoiceTest,
                         ::testing::Values(SampleChoiceCase{"first OK", "key Enter\n", false},
                                           SampleChoiceCase{"second OK", "key Down\nkey Down\nkey Enter\n", false},
                                           SampleChoiceCase{"first redo", "key Down\nkey Enter\n", true},
                                           SampleChoiceCase{"second redo", "key Up\nkey Enter\n", true},
                                           SampleChoiceCase{"escape", "key Esc\n", true},
                                           SampleChoiceCase{"right button", "click right\n", true}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "first OK" becomes first_OK.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace nimbra
