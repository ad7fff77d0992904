/*
 * Real files are written into the headless machine's directory, and the tests check what the
 * search reports about them. A SearchArea holds the whole state of one search: findFirst starts it
 * and gives 0 on a match, the entry functions read the current match out of it, and findNext moves
 * it on until it gives something other than 0. The entry functions are therefore called only after
 * a search call that gave 0.
 */
#include <gtest/gtest.h>

#include <filesystem>


#include "support/TestSupport.h"
#include "toolkit/DirectorySearch.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

TEST(DirectorySearch, EmptyPatternAndNoMatch) {
    HeadlessMachine run;
    run.directory().write("NOTES.TXT", "x");
    SearchArea search;
    EXPECT_EQ(findFirst(run.machine(), search, "", 0), -1);
    EXPECT_NE(findFirst(run.machine(), search, "*.DAT", 0), 0);
    EXPECT_NE(findNext(search), 0);
}

TEST(DirectorySearch, EntriesGiveNameSizeDateAndTime) {
    HeadlessMachine run;
    // 70000 bytes do not fit in 16 bits, so the size must come back in two halves: 70000 = 1 *
    // 65536 + 4464. The odd second is deliberate too, since directory times count in steps of two
    // seconds and 31 reads back as 30.
    ASSERT_TRUE(testing::setModificationTime(run.directory().write("1radar0.img", std::string(70000, 'x')), 2001, 1, 9, 8, 5, 31));
    SearchArea search;
    // The explicit length of 12 keeps the trailing NUL in the pattern, which must not spoil the
    // match.
    ASSERT_EQ(findFirst(run.machine(), search, std::string_view("?RADAR0.IMG\0", 12), 0), 0);

    std::string name(12, ' ');
    EXPECT_EQ(entryName(search, name), 11);
    EXPECT_EQ(name, "1RADAR0.IMG ");
    // Eleven characters are refused although the name has just eleven, and the text is left
    // untouched; the twelve above were enough.
    std::string shortText(11, ' ');
    EXPECT_EQ(entryName(search, shortText), -1);
    EXPECT_EQ(shortText, std::string(11, ' '));

    unsigned low = 0, high = 0;
    entrySize(search, low, high);
    EXPECT_EQ(low, 70000u - 65536u);
    EXPECT_EQ(high, 1u);
    int month = 0, day = 0, year = 0;
    entryDate(search, month, day, year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 9);
    EXPECT_EQ(year, 2001);
    int hour = 0, minute = 0, second = 0;
    entryTime(search, hour, minute, second);
    EXPECT_EQ(hour, 8);
    EXPECT_EQ(minute, 5);
    EXPECT_EQ(second, 30);
    EXPECT_EQ(entryAttributes(search) & kAttributeDirectory, 0);
    EXPECT_EQ(entryAttributes(search) & kAttributeArchive, kAttributeArchive);

    EXPECT_NE(findNext(search), 0);
}

// The toolkit's search goes on through findNext whatever else reads the directory.
TEST(DirectorySearch, FindNextWalksEveryMatchOnce) {
    HeadlessMachine run;
    // Written out of order and in mixed case, while the expected list is sorted and in capitals.
    // The directory DIR.DAT and the name too long for eight characters and an extension must not
    // turn up.
    const std::pair<const char*, int> files[] = {{"C1.DAT", 5}, {"b.dat", 123}, {"AB.DAT", 0}, {"OTHER.TXT", 9}};
    for (const auto& [name, size] : files) run.directory().write(name, std::string(size, 'd'));
    std::filesystem::create_directory(run.directory().path() / "DIR.DAT");
    run.directory().write("LONGFILENAME.DAT", "");

    SearchArea search;
    std::vector<std::pair<std::string, unsigned>> found;
    for (int status = findFirst(run.machine(), search, "*.dat", 0); status == 0; status = findNext(search)) {
        std::string name(12, ' ');
        // The argument is evaluated before resize runs, so the name is filled in first and then
        // cut to its length.
        name.resize(entryName(search, name));
        unsigned low = 0, high = 0;
        entrySize(search, low, high);
        found.emplace_back(name, low + 65536 * high);
        // A second area and the machine's own file search are both used between two steps, so the
        // walk breaks if its position is kept anywhere but in its own area.
        SearchArea other;
        findFirst(run.machine(), other, "*.TXT", 0);
        run.machine().files.search("*.*", 0);
    }
    const std::vector<std::pair<std::string, unsigned>> expected = {{"AB.DAT", 0}, {"B.DAT", 123}, {"C1.DAT", 5}};
    EXPECT_EQ(found, expected);
}

TEST(DirectorySearch, FileExistsWhateverTheCase) {
    HeadlessMachine run;
    run.directory().write("zepho.prm", "x");
    std::filesystem::create_directory(run.directory().path() / "FRAMES.IMG");
    struct Case {
        std::string_view name;
        bool exists;
    };
    // The view of length 10 carries a NUL after the nine characters of the name. A directory does
    // not count as a file, and neither does an empty name.
    const Case cases[] = {{"ZEPHO.PRM", true},  {"zepho.prm", true},     {std::string_view("ZEPHO.PRM\0", 10), true},
                          {"ZEPHO.DAT", false}, {"FRAMES.IMG", false},  {"", false}};
    for (const Case& c : cases) EXPECT_EQ(fileExists(run.machine(), c.name), c.exists) << c.name;
}

}  // namespace
}  // namespace nimbra
