/*
 * Checks the mapping between the 256 codes of code page 437 and Unicode in both directions, and
 * the UTF-8 made from it. A code goes to a character and back again, with code 0 as the exception,
 * since it shows the same blank as 0x20. The last two tests cover single characters and whole
 * strings in UTF-8.
 */
#include "machine/Cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbra {
namespace {

TEST(Cp437Test, CodesShowTheirCharacters) {
    struct Case {
        int code;
        char32_t character;
    };
    // Codes below 0x20 give pictures rather than control characters: 0x07 is a bullet, not a bell.
    const Case cases[] = {
        {0x00, U' '},     {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x10, U'\u25BA'}, {0x18, U'\u2191'},
        {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},
        {'A', U'A'},      {'~', U'~'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'},
        {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'},
        {0xCD, U'\u2550'}, {0xD5, U'\u2552'}, {0xD6, U'\u2553'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'},
        {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'},
        {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.character) << "code " << c.code;
    }
}

// Every code but 0 (a second blank) has a character of its own, found back.
TEST(Cp437Test, EveryCodeIsFoundFromItsCharacter) {
    for (int code = 1; code < 256; ++code) {
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << "code " << code;
    }
    // The blank belongs to 0x20, so 0 becomes a blank and comes back as 0x20; the loop starts at 1
    // for that reason.
    EXPECT_EQ(unicodeToCp437(U' '), 0x20);
    EXPECT_EQ(unicodeToCp437(U'\0'), 0);
}

TEST(Cp437Test, LookAlikesAndUnknownCharacters) {
    EXPECT_EQ(unicodeToCp437(U'\u03B2'), 0xE1);  // beta
    EXPECT_EQ(unicodeToCp437(U'\u03BC'), 0xE6);  // mu
    // Code 0x10 shows U+25BA, but this similar triangle leads to it too.
    EXPECT_EQ(unicodeToCp437(U'\u25B6'), 0x10);
    EXPECT_EQ(unicodeToCp437(U'\u4E00'), -1);
    EXPECT_EQ(unicodeToCp437(U'\u00E3'), -1);  // a with tilde is not on the page
    EXPECT_EQ(unicodeToCp437(U'\n'), -1);
}

TEST(Cp437Test, Utf8OfCharacters) {
    struct Case {
        char32_t character;
        std::string utf8;
    };
    // The first four cases need one, two, three and four bytes of UTF-8.
    const Case cases[] = {
        {U'A', "A"},
        {U'\u00DF', "\xC3\x9F"},
        {U'\u2554', "\xE2\x95\x94"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {0xD800, "\xEF\xBF\xBD"},    // a lone surrogate becomes the replacement character
        {0x110000, "\xEF\xBF\xBD"},  // beyond Unicode
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8Of(c.character), c.utf8) << "U+" << std::hex << static_cast<unsigned>(c.character);
    }
}

TEST(Cp437Test, TextToUtf8) {
    EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB"), "\u2554\u2550\u2557");
    // The length is given because a plain literal would end at the zero byte, which has to come
    // out as a blank.
    EXPECT_EQ(cp437ToUtf8(std::string("a\0b", 3)), "a b");
    EXPECT_EQ(cp437ToUtf8("Use: \x18, \x19"), "Use: \u2191, \u2193");
    EXPECT_EQ(cp437ToUtf8(""), "");
}

}  // namespace
}  // namespace nimbra
