/*
 * Splits short texts into items and compares them with the expected list, covering separators,
 * blanks, quotes, the length limit and texts that stop in the middle of an item. The helper
 * readItems drives the reader as a caller would, asking atEnd before each next, and the last two
 * tests look at what next returns at the end and where its views point.
 */
#include "machine/ItemReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ExactBuffer.h"

namespace nimbra {
namespace {

// Read from a block of the text's exact size, as the programs read their files.
std::vector<std::string> readItems(std::string_view text) {
    // The items are copied into strings because the reader returns views into the buffer, which is
    // gone when this function returns.
    std::vector<std::string> items;
    testing::ExactBuffer exact(text);
    ItemReader reader(exact.text());
    while (!reader.atEnd()) items.emplace_back(reader.next());
    return items;
}

// Shows control characters so that a failing case can be read.
std::string visible(std::string_view text) {
    std::string shown;
    // The unsigned type keeps bytes above 127 positive where char is signed.
    for (unsigned char c : text) {
        if (c < 32 || c > 126) {
            shown += "\\x" + std::to_string(c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

struct ItemCase {
    std::string text;
    std::vector<std::string> items;
};

TEST(ItemReaderTest, SplitsTextIntoItems) {
    // An item holds at most 255 characters and the rest starts a new one. The change of digit at
    // 255 shows exactly where the cut falls.
    const std::string run300 = std::string(255, '1') + std::string(45, '2');
    // An empty field counts when a comma ends it, so "1,,2" has three items, but a comma at the
    // end of a line or text adds none. A quote opens a quoted item only at the start of a field;
    // commas and line ends inside it belong to the item, and what follows the closing quote is
    // dropped up to the next separator. The explicit length of 3 keeps the zero byte in its text.
    const ItemCase cases[] = {
        {"3853453\r\n", {"3853453"}},
        {"0000001\r\n", {"0000001"}},
        {"12", {"12"}},
        {"", {}},
        {"\r\n", {}},
        {"12\r\n\r\n34\r\n", {"12", "34"}},
        {"12\n\n34\n", {"12", "34"}},
        {"12\r34", {"12", "34"}},
        {"ABC,3853453\r\n", {"ABC", "3853453"}},
        {" 3853453\r\n", {"3853453"}},
        {"\t 3853453", {"3853453"}},
        {"3853453   \r\n", {"3853453"}},
        {"3853453 \t,12", {"3853453", "12"}},
        {"38 53453", {"38 53453"}},
        {"1,,2", {"1", "", "2"}},
        {"1, ,2", {"1", "", "2"}},
        {",", {""}},
        {"1,\r\n2", {"1", "2"}},
        {"1,", {"1"}},
        {"\"a,b\",x", {"a,b", "x"}},
        {"\"a,b\" junk,x\r\n", {"a,b", "x"}},
        {"\"\",7", {"", "7"}},
        {"\"line\r\nbreak\"\r\n5", {"line\r\nbreak", "5"}},
        {"\"open", {"open"}},
        {"1\"2\",3", {"1\"2\"", "3"}},
        {run300, {std::string(255, '1'), std::string(45, '2')}},
        {std::string(255, '1') + ",7", {std::string(255, '1'), "7"}},
        {std::string("1\0002", 3), {std::string("1\0002", 3)}},
        {"12\x1a\r\n", {"12\x1a"}},
        {"\x1a", {"\x1a"}},
        {"words without digits\r\n122488\r\n", {"words without digits", "122488"}},
        // Texts that end without a line end: after an item, in blanks, in a quoted item,
        // right after its opening quote, after its closing one, in a field's tail.
        {"3853453", {"3853453"}},
        {"3853453  \t", {"3853453"}},
        {"1,\"38534", {"1", "38534"}},
        {"1,\"", {"1", ""}},
        {"\"ab\"", {"ab"}},
        {"\"ab\" tail", {"ab"}},
        {std::string(300, '7'), {std::string(255, '7'), std::string(45, '7')}},
    };
    for (const ItemCase& c : cases) EXPECT_EQ(readItems(c.text), c.items) << '"' << visible(c.text) << '"';
}

TEST(ItemReaderTest, NextAtTheEndGivesAnEmptyItem) {
    testing::ExactBuffer exact("7\r\n");
    ItemReader reader(exact.text());
    EXPECT_EQ(reader.next(), "7");
    EXPECT_TRUE(reader.atEnd());
    // An empty item can also be real data, so only atEnd tells the two apart.
    EXPECT_EQ(reader.next(), "");
    EXPECT_TRUE(reader.atEnd());
}

TEST(ItemReaderTest, ItemsAreViewsIntoTheText) {
    const std::string text = "385,3453";
    ItemReader reader(text);
    std::string_view first = reader.next();
    std::string_view second = reader.next();
    EXPECT_EQ(first.data(), text.data());
    // The second item starts after "385,", four characters in. The text has to outlive the views.
    EXPECT_EQ(second.data(), text.data() + 4);
}

}  // namespace
}  // namespace nimbra
