/*
 * Checks the decoding of echo data at three levels: one item into a sample, the test that decides
 * whether an item is kept, and a whole text into a list. For whole texts, samplesOf sets up a list
 * with room for the text's length plus three, runs readEchoItems and turns the samples into short
 * lines that are easy to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotter/EchoDecoding.h"

namespace nimbra {
namespace {

struct DecodeCase {
    std::string item;
    float latitude, longitude, level;
};

TEST(DecodeEchoItem, DigitsByPosition) {
    // The first three digits are the latitude in tenths, the next three the longitude in tenths
    // less 50: 3853453 gives 38.5, then 34.5 + 50 = 84.5, and level 3. A short item yields what it
    // has, so 12 is latitude 1.2, and its 2 serves as the level as well.
    const DecodeCase cases[] = {
        {"3853453", 38.5f, 84.5f, 3},
        {"0000001", 0.0f, 50.0f, 1},
        {"12", 1.2f, 50.0f, 2},
        {"", 0.0f, 50.0f, 0},
        {"9999999", 99.9f, 149.9f, 9},
        {"122488", 12.2f, 98.8f, 8},  // a date header: stored, level 8, never drawn
        {"385345", 38.5f, 84.5f, 5},
        {"38534531", 38.5f, 84.5f, 1},  // the level is always the last character
        {"7", 0.7f, 50.0f, 7},
    };
    for (const DecodeCase& c : cases) {
        EchoSample sample = decodeEchoItem(c.item);
        EXPECT_EQ(sample.latitude, c.latitude) << "item '" << c.item << "'";
        EXPECT_EQ(sample.longitude, c.longitude) << "item '" << c.item << "'";
        EXPECT_EQ(sample.level, c.level) << "item '" << c.item << "'";
    }
}

// An empty item passes, having no character that fails. The explicit length keeps the NUL in its
// string, and the split literal keeps the digits 85 out of the hex escape.
TEST(IsAllDigits, OnlyDecimalDigitsPass) {
    const struct {
        std::string item;
        bool passes;
    } cases[] = {
        {"3853453", true}, {"", true},          {"ABC", false},        {" 3853453", false}, {"3853453 ", false},
        {"38534.3", false}, {"-385345", false}, {std::string("38\0", 3), false}, {"\xB3" "85", false},
        {"0", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isAllDigits(c.item), c.passes) << "item '" << c.item << "'";
}

// The samples the text yields, as "latitude longitude level" lines.
std::vector<std::string> samplesOf(std::string_view text) {
    EchoList echoes;
    echoes.capacity = text.size() + 3;
    echoes.samples.reserve(echoes.capacity);
    readEchoItems(text, echoes);
    // The count must agree with the vector, and must fit the capacity that was reserved from the
    // text's length.
    EXPECT_EQ(echoes.count, echoes.samples.size());
    EXPECT_LE(echoes.count, echoes.capacity);
    std::vector<std::string> lines;
    for (const EchoSample& s : echoes.samples) {
        char line[64];
        std::snprintf(line, sizeof line, "%.1f %.1f %g", s.latitude, s.longitude, s.level);
        lines.emplace_back(line);
    }
    return lines;
}

struct FileCase {
    std::string what;
    std::string text;
    std::vector<std::string> samples;
};

TEST(ReadEchoItems, KeepsTheAllDigitItemsInFileOrder) {
    const std::string longLetters(1000, 'X');
    // Blanks around an item and text after a closing quote are dropped, but a blank inside quotes
    // spoils the item. An empty line gives no sample, although isAllDigits would pass an empty
    // item. Byte 26 does not end the text: it only spoils the item it stands in, and the next line
    // is still read.
    const FileCase cases[] = {
        {"one item a line", "122488\r\n3853453\r\n4004102\r\n", {"12.2 98.8 8", "38.5 84.5 3", "40.0 91.0 2"}},
        {"comma-separated items", "3853453,4004102,0000001\r\n", {"38.5 84.5 3", "40.0 91.0 2", "0.0 50.0 1"}},
        {"a line of words", "RADAR SUMMARY FOR TODAY\r\n3853453\r\n", {"38.5 84.5 3"}},
        {"ABC, a comma and an item", "ABC,3853453\r\n", {"38.5 84.5 3"}},
        {"a blank before the item", " 3853453\r\n", {"38.5 84.5 3"}},
        {"blanks after the item", "3853453   \r\n", {"38.5 84.5 3"}},
        {"an empty line", "3853453\r\n\r\n4004102\r\n", {"38.5 84.5 3", "40.0 91.0 2"}},
        {"a quoted item", "\"3853453\",\"4004102\" trailing\r\n", {"38.5 84.5 3", "40.0 91.0 2"}},
        {"a quoted item with words", "\"38 53453\",3853453\r\n", {"38.5 84.5 3"}},
        {"no line end at the end", "3853453", {"38.5 84.5 3"}},
        {"bare line feeds", "3853453\n4004102\n", {"38.5 84.5 3", "40.0 91.0 2"}},
        {"NUL bytes", std::string("\0\0\0\r\n3853453\r\n", 13), {"38.5 84.5 3"}},
        {"binary bytes", "\x01\x02\xFE\xFF\x7F\r\n3853453\r\n", {"38.5 84.5 3"}},
        {"byte 26 at the end", "3853453\r\n\x1A", {"38.5 84.5 3"}},
        {"byte 26 inside an item", "385\x1A" "453\r\n4004102\r\n", {"40.0 91.0 2"}},
        {"a line far longer than 255 characters", longLetters + "\r\n3853453\r\n", {"38.5 84.5 3"}},
        {"an empty file", "", {}},
    };
    for (const FileCase& c : cases) EXPECT_EQ(samplesOf(c.text), c.samples) << c.what;
}

TEST(ReadEchoItems, ALongDigitLineIsCutAfter255Characters) {
    // The 2 is character 255 and so the last of the first item, whose level it becomes. What
    // follows is an item of its own and is not lost.
    std::string line = std::string(254, '1') + "2" + "3853453";
    EXPECT_EQ(samplesOf(line + "\r\n"), (std::vector<std::string>{"11.1 61.1 2", "38.5 84.5 3"}));
}

// A thousand commas separate at most 1001 empty items, within the 1003 places reserved. Any that
// are kept must decode to zeros with the longitude's 50.
TEST(ReadEchoItems, AFileOfOnlyCommasFitsTheReservedRows) {
    std::string commas(1000, ',');
    std::vector<std::string> samples = samplesOf(commas);
    EXPECT_LE(samples.size(), commas.size() + 1);
    for (const std::string& s : samples) EXPECT_EQ(s, "0.0 50.0 0");
}

}  // namespace
}  // namespace nimbra
