/*
 * Checks the string filters that edit a text in place and the search for a character by class. The
 * edits share one signature, so tables of captureless lambdas feed them through common loops that
 * compare both the changed text and the returned length. The class search is checked with chosen
 * masks, then over all 256 codes, and last at the borders between classes. Codes from 128 up
 * appear throughout, because a signed char would turn them negative.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/StringFilters.h"

namespace nimbra {
namespace {

// Builds a table for translateChars in which each code maps to itself, except that `from` becomes
// `to`. The table is indexed by code, so it needs all 256 entries.
std::string identityTableWith(char from, char to) {
    std::string table(256, '\0');
    for (int code = 0; code < 256; ++code) table[code] = static_cast<char>(code);
    // Without the cast, '\xFF' could be -1 where char is signed and would index outside the table.
    table[static_cast<unsigned char>(from)] = to;
    return table;
}

// One in-place edit: the text before, the edit, the text and length after.
struct EditCase {
    const char* what;
    std::string text;
    // Takes the text by reference and returns its new length. A plain function pointer is enough
    // because the lambdas capture nothing.
    int (*edit)(std::string&);
    std::string expected;
};

TEST(StringFilters, EditsInPlaceAndReturnTheNewLength) {
    // Literals such as "\xFF" "0" are split because a hexadecimal escape takes in every
    // hexadecimal digit that follows it.
    const EditCase cases[] = {
        {"removeChar blank", "0 5/ 12/88", [](std::string& t) { return removeChar(t, " "); }, "05/12/88"},
        {"removeChar uses only the first character", "a-b-c", [](std::string& t) { return removeChar(t, "-x"); },
         "abc"},
        {"removeChar of repeated finds", "  x  ", [](std::string& t) { return removeChar(t, " "); }, "x"},
        {"removeChar of nothing", "abc", [](std::string& t) { return removeChar(t, ""); }, "abc"},
        {"trimBlanks both sides", "  AB\t ", [](std::string& t) { return trimBlanks(t, 3); }, "AB"},
        {"trimBlanks neither side", "  AB\t ", [](std::string& t) { return trimBlanks(t, 0); }, "  AB\t "},
        {"trimBlanks end only", "  AB\t ", [](std::string& t) { return trimBlanks(t, kTrimEnd); }, "  AB"},
        {"trimBlanks front only", "  AB\t ", [](std::string& t) { return trimBlanks(t, kTrimFront); }, "AB\t "},
        {"trimBlanks of blanks only", " \t\r\n ", [](std::string& t) { return trimBlanks(t, 3); }, ""},
        {"trimBlanks keeps high characters", "\xB0 A \xB0", [](std::string& t) { return trimBlanks(t, 3); },
         "\xB0 A \xB0"},
        {"removeCharRange digits", "A1B22C", [](std::string& t) { return removeCharRange(t, '0', '9'); }, "ABC"},
        {"removeCharRange high codes", "a\xC4\xFF" "b", [](std::string& t) { return removeCharRange(t, 128, 255); },
         "ab"},
        {"translateChars frame name", "3RADAR0.IMG",
         [](std::string& t) { return translateChars(t, identityTableWith('0', '?')); }, "3RADAR?.IMG"},
        {"translateChars high codes", "\xFF" "0",
         [](std::string& t) { return translateChars(t, identityTableWith('\xFF', '!')); }, "!0"},
        {"upperCaseInPlace", "abc1z", [](std::string& t) { return upperCaseInPlace(t); }, "ABC1Z"},
        {"upperCaseInPlace leaves others", "[`{@\x82", [](std::string& t) { return upperCaseInPlace(t); },
         "[`{@\x82"},
        {"lowerCaseInPlace", "ABC1Z[", [](std::string& t) { return lowerCaseInPlace(t); }, "abc1z["},
    };
    for (const EditCase& c : cases) {
        // The cases are const, so the edit works on a copy. "0 5/ 12/88" loses two blanks and must
        // come back as 8 characters.
        std::string text = c.text;
        int length = c.edit(text);
        EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_EQ(length, static_cast<int>(c.expected.size())) << c.what;
    }
}

// Even the full range 0 to 255 and a translation table must cope with having no character to work
// on.
TEST(StringFilters, AnEmptyTextStaysEmptyWithLengthZero) {
    int (*const edits[])(std::string&) = {
        [](std::string& t) { return removeChar(t, " "); },
        [](std::string& t) { return trimBlanks(t, 3); },
        [](std::string& t) { return removeCharRange(t, 0, 255); },
        [](std::string& t) { return translateChars(t, identityTableWith('0', '?')); },
        [](std::string& t) { return upperCaseInPlace(t); },
        [](std::string& t) { return lowerCaseInPlace(t); },
    };
    for (auto edit : edits) {
        std::string text;
        EXPECT_EQ(edit(text), 0);
        EXPECT_TRUE(text.empty());
    }
    // Zero is also the answer for a text without a match, so callers cannot tell the two apart.
    EXPECT_EQ(findCharClass("", 63), 0);
}

// Positions count from 1, and 0 means not found. The mask is a sum of class bits: 62 is 63 without
// the letter bit 1, so in "DA7" the letters are passed over and the digit at 3 is found, while
// "DAT" gives 0. Mask 61 lacks the digit bit 2 instead.
TEST(StringFilters, FindCharClassGivesThePositionOfTheFirstCharacterOfTheMask) {
    struct Case {
        const char* text;
        int mask;
        int expected;
    };
    const Case cases[] = {
        {"DA7", 62, 3},      {"DAT", 62, 0},     {"MY-FILE", 60, 3}, {"1234", 61, 0},    {"12a4", 61, 3},
        {"12 4", 61, 3},     {"AB\x01", 8, 3},   {"AB\x7F", 8, 3},   {"ab\x80", 16, 3},  {"a b", kClassSpace, 2},
        {"a~b", 4, 2},       {"a`b", 4, 2},      {"a@b", 4, 2},      {"A[", 4, 2},       {"Zz", kClassLetter, 1},
        {"/09", 2, 2},       {"\xFF", 63, 1},    {"x", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(findCharClass(c.text, c.mask), c.expected) << c.text << " mask " << c.mask;
}

// Every code is in exactly one class; the codes at the edges of the ranges are in the right one.
TEST(StringFilters, EveryCharacterIsInExactlyOneClass) {
    const int classes[] = {kClassLetter, kClassDigit, kClassPunctuation, kClassControl, kClassHigh, kClassSpace};
    for (int code = 0; code < 256; ++code) {
        // Built with a count, so that code 0 gives a text of one character and not an empty one.
        std::string text(1, static_cast<char>(code));
        int found = 0;
        // In a text of one character the result is 1 or 0, so the sum counts the classes that
        // claim the code.
        for (int charClass : classes) found += findCharClass(text, charClass);
        EXPECT_EQ(found, 1) << "code " << code;
    }
    // The sum above would still be 1 if two classes were exchanged, so the codes on both sides of
    // each border are tied to a named class.
    struct Edge {
        int code, charClass;
    };
    const Edge edges[] = {{0, kClassControl},       {31, kClassControl},      {32, kClassSpace},
                          {33, kClassPunctuation},  {47, kClassPunctuation},  {48, kClassDigit},
                          {57, kClassDigit},        {58, kClassPunctuation},  {64, kClassPunctuation},
                          {65, kClassLetter},       {90, kClassLetter},       {91, kClassPunctuation},
                          {96, kClassPunctuation},  {97, kClassLetter},       {122, kClassLetter},
                          {123, kClassPunctuation}, {126, kClassPunctuation}, {127, kClassControl},
                          {128, kClassHigh},        {255, kClassHigh}};
    for (const Edge& edge : edges)
        EXPECT_EQ(findCharClass(std::string(1, static_cast<char>(edge.code)), edge.charClass), 1) << "code " << edge.code;
}

}  // namespace
}  // namespace nimbra
