/*
 * Checks how directory contents become sorted menu lists, using real files with set dates in a
 * fresh directory. buildFileList takes a rule, fills a FileList and writes the matching menu into
 * the program state, so the tests compare both results. Lists and menus count from 1 and keep slot
 * 0 unused, which is why their vectors are one longer than the counts. The later tests feed
 * sortFileList directly and check the table of frame dates.
 */
#include "common/FileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "FileFeatureHelpers.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;
using testing::useTestParameters;

// A program state over a headless machine in a fresh directory.
struct ListFixture {
    // The machine must be declared before the state, because members are initialized in this order
    // and the state is built from the machine.
    HeadlessMachine headless;
    ProgramState state{headless.machine()};

    ListFixture() { useTestParameters(state); }

    // The default date is the source of the "03/05/88  14:07" in the expected lines of most tests.
    void file(const std::string& name, int year = 1988, int month = 3, int day = 5, int hour = 14, int minute = 7) {
        testing::setModificationTime(headless.directory().write(name, "x"), year, month, day, hour, minute);
    }
    const std::vector<std::string>& menu(int number) const {
        return state.menus.menuItems[static_cast<std::size_t>(number)];
    }
};

std::vector<std::string> fileNames(const FileList& list) {
    std::vector<std::string> names;
    for (int i = 1; i <= list.count; ++i) names.push_back(list.entry(i).fileName);
    return names;
}

TEST(FileList, DataFilesComeShorterNamesFirstThenByName) {
    ListFixture f;
    for (const char* name : {"C1.DAT", "AB.DAT", "B.DAT", "ZEPHO.DAT", "ABCDEFGH.DAT", "notes.txt"}) f.file(name);
    FileList list;
    ASSERT_EQ(buildFileList(f.state, dataFileRule(), list), 5);
    // Names are right-aligned in 12 places and a blank sorts before letters, so seven leading
    // blanks put B.DAT ahead of AB.DAT, and the unpadded ABCDEFGH.DAT comes last.
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{"       B.DAT", "      AB.DAT", "      C1.DAT",
                                                          "   ZEPHO.DAT", "ABCDEFGH.DAT"}));
    EXPECT_EQ(list.entry(1).displayLine, "       B.DAT  03/05/88  14:07 ");
    EXPECT_EQ(f.menu(2), (std::vector<std::string>{"", "       B.DAT  03/05/88  14:07 ", "      AB.DAT  03/05/88  14:07 ",
                                                   "      C1.DAT  03/05/88  14:07 ", "   ZEPHO.DAT  03/05/88  14:07 ",
                                                   "ABCDEFGH.DAT  03/05/88  14:07 ", "            Other             ",
                                                   "          Main Menu           "}));
    // Five files plus Other and Main Menu.
    EXPECT_EQ(f.state.menus.menuItemCounts[2], 7);
    EXPECT_EQ(f.state.menus.menuHeaders[2], "     Select /L Data File    ");
}

TEST(FileList, LinesCarryTheFileDateAndTimeInTwoDigitParts) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected;
    };
    // The seconds are dropped, not rounded: 23:59:58 stays 23:59 on the same day. The file is
    // written in lower case and listed in capitals.
    const Case cases[] = {
        {2001, 1, 9, 8, 5, 31, "   MAY12.DAT  01/09/01  08:05 "},
        {1999, 12, 31, 23, 59, 58, "   MAY12.DAT  12/31/99  23:59 "},
        {2010, 10, 10, 0, 0, 0, "   MAY12.DAT  10/10/10  00:00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ListFixture f;
        testing::setModificationTime(f.headless.directory().write("may12.dat", "1,2"), c.year, c.month, c.day, c.hour, c.minute, c.second);
        FileList list;
        ASSERT_EQ(buildFileList(f.state, dataFileRule(), list), 1);
        EXPECT_EQ(list.entry(1).displayLine, c.expected);
        EXPECT_EQ(list.entry(1).fileName, "   MAY12.DAT");
    }
}

TEST(FileList, FramesAreListedByTheirPlaneZeroFileWithTheDigitShownAsWildcard) {
    ListFixture f;
    // The frames are created out of order so that the expected order has to come from sorting.
    for (const char* frame : {"7", "1", "3"})
        for (int plane = 0; plane < 4; ++plane) f.file(std::string(frame) + "RADAR" + std::to_string(plane) + ".IMG");
    f.file("5RADAR1.IMG");  // a plane without its plane-0 file is no frame
    FileList list;
    ASSERT_EQ(buildFileList(f.state, frameRule(), list), 3);
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{"1RADAR0.IMG", "3RADAR0.IMG", "7RADAR0.IMG"}));
    // The two names differ on purpose: fileName keeps the 0 of the real file, while displayLine
    // shows the wildcard.
    EXPECT_EQ(list.entry(2).displayLine, "3RADAR?.IMG  03/05/88  14:07 ");
    // An 11-character name without padding, two blanks, the date, two blanks, the time and a final
    // blank make 29, one less than a data file line.
    EXPECT_EQ(list.entry(2).displayLine.size(), 29u);
    EXPECT_EQ(f.menu(3), (std::vector<std::string>{"", "1RADAR?.IMG  03/05/88  14:07 ", "3RADAR?.IMG  03/05/88  14:07 ",
                                                   "7RADAR?.IMG  03/05/88  14:07 ", "     Frame Replay Help      ",
                                                   "         Main Menu          "}));
    EXPECT_EQ(f.state.menus.menuItemCounts[3], 5);
}

TEST(FileList, TextFilesStopAfterFifteen) {
    ListFixture f;
    // Sixteen one-letter names, A to P, and ZZ make 17 candidates. P and ZZ sort last, so the list
    // ends with O.
    for (char letter = 'A'; letter < 'A' + 16; ++letter) f.file(std::string(1, letter) + ".TXT");
    f.file("ZZ.TXT");
    FileList list;
    ASSERT_EQ(buildFileList(f.state, textFileRule("TXT"), list), 15);
    std::vector<std::string> expected;
    for (char letter = 'A'; letter < 'A' + 15; ++letter) expected.push_back(std::string(7, ' ') + letter + ".TXT");
    EXPECT_EQ(fileNames(list), expected);
    EXPECT_EQ(f.state.menus.menuItemCounts[6], 17);
    EXPECT_EQ(f.menu(6).size(), 18u);
    EXPECT_EQ(f.menu(6)[16], "            Other             ");
}

TEST(FileList, DataFilesAndFramesHaveNoLimit) {
    ListFixture f;
    // Starting at 101 keeps the numbers at three digits, so that name order is number order and
    // D140 is entry 40.
    for (int i = 1; i <= 40; ++i) f.file("D" + std::to_string(100 + i) + ".DAT");
    FileList list;
    EXPECT_EQ(buildFileList(f.state, dataFileRule(), list), 40);
    EXPECT_EQ(f.state.menus.menuItemCounts[2], 42);
    EXPECT_EQ(list.entry(40).fileName, "    D140.DAT");
}

TEST(FileList, ALaterShorterListLeavesNothingOfTheLongerOne) {
    ListFixture f;
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT", "D.DAT", "E.DAT"}) f.file(name);
    FileList list;
    ASSERT_EQ(buildFileList(f.state, dataFileRule(), list), 5);
    // The same list and menu are filled again, so entries of the first pass would show up if the
    // second did not discard them.
    for (const char* name : {"A.DAT", "C.DAT", "E.DAT"}) std::filesystem::remove(f.headless.directory().path() / name);
    ASSERT_EQ(buildFileList(f.state, dataFileRule(), list), 2);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(f.menu(2), (std::vector<std::string>{"", "       B.DAT  03/05/88  14:07 ", "       D.DAT  03/05/88  14:07 ",
                                                   "            Other             ", "          Main Menu           "}));
    EXPECT_EQ(f.state.menus.menuItemCounts[2], 4);
}

TEST(FileList, NoMatchGivesNothingAndLeavesTheMenu) {
    ListFixture f;
    f.file("A.TXT");
    // A marker that no build would write, to show that an empty result leaves the menu and its
    // count as they were.
    f.state.menus.menuItems[2] = {"", "kept"};
    f.state.menus.menuItemCounts[2] = 1;
    FileList list;
    EXPECT_EQ(buildFileList(f.state, dataFileRule(), list), 0);
    EXPECT_EQ(f.menu(2), (std::vector<std::string>{"", "kept"}));
    EXPECT_EQ(f.state.menus.menuItemCounts[2], 1);
}

// The utility's delete list: the planes of a frame make one entry that matches them all.
TEST(FileList, GroupedPlanesMakeOneEntryPerFrame) {
    ListFixture f;
    for (const char* frame : {"1", "3"})
        for (int plane = 0; plane < 4; ++plane) f.file(std::string(frame) + "RADAR" + std::to_string(plane) + ".IMG");
    FileListRule rule = textFileRule("IMG");
    // The text rule does not group unless told to; without this line the eight planes would be
    // eight entries.
    rule.grouping = PlaneGrouping::onePerFrame;
    FileList list;
    ASSERT_EQ(buildFileList(f.state, rule, list), 2);
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{" 1RADAR?.IMG", " 3RADAR?.IMG"}));
    EXPECT_EQ(list.entry(1).displayLine, " 1RADAR?.IMG  03/05/88  14:07 ");
}

// Passing "01" as planes gives a frame of two files; the default gives all four.
std::vector<std::string> planesOf(char frame, const char* planes = "0123") {
    std::vector<std::string> names;
    for (const char* plane = planes; *plane != '\0'; ++plane) names.push_back(std::string(1, frame) + "RADAR" + *plane + ".IMG");
    return names;
}

// The first list is taken by value, so the files are appended to a private copy.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Only the planes of a saved frame (a digit 1-9, RADAR, a digit 0-3, .IMG, in any
// case) make one entry for the frame, wherever they sort; every other file is listed
// as itself, so that no entry stands for a file it does not show.
TEST(FileList, OnlyTruePlaneFilesAreGroupedIntoTheirFrame) {
    // Sorting works on the padded names. 3A.IMG has more blanks and precedes frame 3, '?' has a
    // lower code than 'S', and 3RADAR0X.IMG fills all 12 places and so follows the frame. A group
    // appears under its capital name even when plane 0 is missing and the files are in mixed case.
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> listed;
    } cases[] = {
        {"two frames", joined(planesOf('1'), planesOf('3')), {" 1RADAR?.IMG", " 3RADAR?.IMG"}},
        {"a short name starting with a digit", {"1AB.IMG"}, {"     1AB.IMG"}},
        {"a name starting with a letter", {"ALPHA.IMG"}, {"   ALPHA.IMG"}},
        {"a name sorting before frame 3", joined({"3A.IMG"}, planesOf('3')), {"      3A.IMG", " 3RADAR?.IMG"}},
        {"a letter where the plane digit goes", joined({"3RADARS.IMG"}, planesOf('3')), {" 3RADAR?.IMG", " 3RADARS.IMG"}},
        {"plane digit 4", {"3RADAR4.IMG"}, {" 3RADAR4.IMG"}},
        {"frame number 0", planesOf('0', "01"), {" 0RADAR0.IMG", " 0RADAR1.IMG"}},
        {"a name sorting between the planes", joined(planesOf('3', "01"), {"3RADAR0X.IMG"}), {" 3RADAR?.IMG", "3RADAR0X.IMG"}},
        {"planes in any case, plane 0 missing", {"3radar1.img", "3Radar2.Img"}, {" 3RADAR?.IMG"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListFixture f;
        for (const std::string& name : c.files) f.file(name);
        FileListRule rule = textFileRule("IMG");
        rule.grouping = PlaneGrouping::onePerFrame;
        FileList list;
        EXPECT_EQ(buildFileList(f.state, rule, list), static_cast<int>(c.listed.size()));
        EXPECT_EQ(fileNames(list), c.listed);
    }
}

// Names that differ only in case are each their own entry, under a name that opens
// that very file.
TEST(FileList, EveryFileOnDiskIsItsOwnEntry) {
    // This needs a case-sensitive file system. c.dat has no rival and is shown in capitals, while
    // the three spellings of b.dat keep their own. Capitals have lower codes, so b.dat comes after
    // C.DAT.
    ListFixture f;
    for (const char* name : {"b.dat", "B.Dat", "B.DAT", "c.dat"}) f.file(name);
    FileList list;
    ASSERT_EQ(buildFileList(f.state, dataFileRule(), list), 4);
    EXPECT_EQ(fileNames(list), (std::vector<std::string>{"       B.DAT", "       B.Dat", "       C.DAT", "       b.dat"}));
}

TEST(FileList, GroupedPlanesDoNotCountTowardsTheLimit) {
    ListFixture f;
    for (int frame = 1; frame <= 9; ++frame)
        for (int plane = 0; plane < 4; ++plane) f.file(std::to_string(frame) + "RADAR" + std::to_string(plane) + ".IMG");
    FileListRule rule = textFileRule("IMG");
    rule.grouping = PlaneGrouping::onePerFrame;
    FileList list;
    // There are 36 files here. Counting files against the limit of 15 would stop within frame 4
    // and give four entries instead of nine.
    EXPECT_EQ(buildFileList(f.state, rule, list), 9);
}

FileList listOf(const std::vector<std::string>& lines) {
    FileList list;
    // Entries are appended behind slot 0, which a new FileList already holds, so the first line
    // becomes entry 1. The file name is derived from the line so that a sort moving one without
    // the other is noticed.
    for (const std::string& line : lines) list.entries.push_back({line, "file of " + line});
    list.count = static_cast<int>(lines.size());
    return list;
}

// The explicit-stack quicksort against the standard sort, on orders that are hard for a
// first-entry pivot (sorted, reversed) and on shuffled ones.
TEST(FileList, SortOrdersByCharacterCodesAndKeepsNamesWithTheirLines) {
    // A fixed seed repeats the same shuffles on each run, so a failure can be reproduced.
    std::mt19937 random(20240501);
    // Edge cases: no entry, one entry, an empty line, a name that is the start of another, and a
    // byte above 127.
    std::vector<std::vector<std::string>> inputs = {
        {}, {"only"}, {"b", "a"}, {" Z", "A", "a", "", "\xC4", "AB", "A "},
    };
    for (int size : {2, 3, 17, 1000}) {
        std::vector<std::string> lines;
        // Six digits throughout, up to 106993, so that text order equals number order.
        for (int i = 0; i < size; ++i) lines.push_back(std::to_string(100000 + i * 7));
        inputs.push_back(lines);
        std::reverse(lines.begin(), lines.end());
        inputs.push_back(lines);
        std::shuffle(lines.begin(), lines.end(), random);
        inputs.push_back(lines);
    }
    for (const std::vector<std::string>& input : inputs) {
        SCOPED_TRACE(std::to_string(input.size()) + " lines, first " + (input.empty() ? "-" : input[0]));
        FileList list = listOf(input);
        sortFileList(list);
        std::vector<std::string> expected = input;
        // The expected order compares bytes as unsigned. Where char is signed, \xC4 would be -60
        // and sort before "A" instead of last.
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
        });
        ASSERT_EQ(list.count, static_cast<int>(input.size()));
        for (int i = 1; i <= list.count; ++i) {
            EXPECT_EQ(list.entry(i).displayLine, expected[static_cast<std::size_t>(i - 1)]) << "entry " << i;
            EXPECT_EQ(list.entry(i).fileName, "file of " + list.entry(i).displayLine);
        }
    }
}

TEST(FileList, SortHandlesAListTooLongForANaiveStack) {
    std::vector<std::string> lines;
    // 7919 shares no factor with 200000, so the remainders visit each value once in scattered
    // order and the lines are distinct, which allows the strict comparison below. The product
    // reaches about 1.58 billion and still fits a 32-bit int; a much longer list would overflow
    // it.
    for (int i = 0; i < 200000; ++i) lines.push_back(std::to_string(1000000 + (i * 7919) % 200000));
    FileList list = listOf(lines);
    sortFileList(list);
    // ASSERT stops at the first pair out of order instead of reporting up to 200000 of them.
    for (int i = 2; i <= list.count; ++i) ASSERT_LT(list.entry(i - 1).displayLine, list.entry(i).displayLine) << i;
}

TEST(FileList, FrameDatesAreByFrameNumber) {
    ListFixture f;
    f.file("2RADAR0.IMG", 2001, 1, 9, 8, 5);
    // A different date on plane 1 shows that the date of a frame is taken from its plane 0 file.
    f.file("2RADAR1.IMG", 2002, 2, 2, 2, 2);
    f.file("5RADAR0.IMG", 1988, 3, 5, 14, 7);
    // A first character that is not a digit puts the date into slot 0.
    f.file("XRADAR0.IMG", 1999, 9, 9, 9, 9);
    FrameDateTable table;
    // An entry from an earlier fill must be gone afterwards, since no frame 7 exists on disk.
    table[7] = "left over";
    fillFrameDates(f.state, table);
    FrameDateTable expected;
    expected[0] = "09/09/99, 09:09";
    expected[2] = "01/09/01, 08:05";
    expected[5] = "03/05/88, 14:07";
    EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace nimbra
