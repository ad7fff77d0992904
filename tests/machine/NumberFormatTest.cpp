/*
 * Checks how floats are printed, how text is read back as a number, and how doubles are rounded to
 * int. Each test compares literal inputs with literal results and shares no state with the others.
 * The two readers differ in strictness: valueOf takes a leading number and gives 0 when there is
 * none, while parseNumber gives no value unless the whole text is a number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "machine/NumberFormat.h"

namespace nimbra {
namespace {

struct FormatCase {
    float value;
    const char* expected;
};

// Seven significant digits are kept, so 12345678 becomes 1.234568E+07. A small value stays plain
// while seven decimals can hold it: 1e-7 prints as .0000001, but 1/300 would need nine decimals
// for its seven digits and takes an exponent.
TEST(NumberFormat, PrintsAsTheOldConsole) {
    const FormatCase cases[] = {
        {4.0f, " 4 "},          {-21.0f, "-21 "},        {79.65f, " 79.65 "},      {0.5f, " .5 "},
        {-0.25f, "-.25 "},      {0.0f, " 0 "},           {1e7f, " 1E+07 "},        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "}, {1e-7f, " .0000001 "}, {1e-8f, " 1E-08 "}, {1.0f / 300, " 3.333333E-03 "},
        {98.0f, " 98 "},        {50.56f, " 50.56 "},     {-33.0f, "-33 "},         {105.4321f, " 105.4321 "},
        {2.0f / 3, " .6666667 "}, {100.0f, " 100 "},
        {std::numeric_limits<float>::infinity(), " Overflow "}, {-std::numeric_limits<float>::infinity(), " Overflow "},
        {std::numeric_limits<float>::quiet_NaN(), " Overflow "},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(formatNumber(c.value), c.expected) << "value " << c.value;
}

TEST(NumberFormat, ValueOfTakesTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(valueOf("3808"), 3808);
    EXPECT_DOUBLE_EQ(valueOf("  38.0"), 38);
    EXPECT_DOUBLE_EQ(valueOf("12abc"), 12);
    EXPECT_DOUBLE_EQ(valueOf("abc"), 0);
    EXPECT_DOUBLE_EQ(valueOf(""), 0);
    EXPECT_DOUBLE_EQ(valueOf("-2.5E2x"), -250);
    EXPECT_DOUBLE_EQ(valueOf("08438"), 8438);
}

TEST(NumberFormat, ParseNumberWantsTheWholeText) {
    // Blanks around the number do not count as stray text, whereas a letter after it does.
    EXPECT_EQ(parseNumber(" 30.02 "), 30.02);
    EXPECT_EQ(parseNumber("-5"), -5);
    EXPECT_EQ(parseNumber(".5"), 0.5);
    EXPECT_FALSE(parseNumber(""));
    EXPECT_FALSE(parseNumber("12a"));
    EXPECT_FALSE(parseNumber("."));
    EXPECT_FALSE(parseNumber("abc"));
}

TEST(NumberFormat, RoundsHalvesToEven) {
    // 4.5 and 5.5 both go to their even neighbour, 4 and 6; rounding halves up would give 5 for
    // the first.
    EXPECT_EQ(roundHalfEven(4.5), 4);
    EXPECT_EQ(roundHalfEven(5.5), 6);
    EXPECT_EQ(roundHalfEven(9.5), 10);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(30.6), 31);
}

// A value past the int range gives the end of the range on its side, so that a typed
// 1E10 is too large for any check rather than some number of the conversion's choosing.
TEST(NumberFormat, RoundingPastTheWholeNumbersGivesTheirEnds) {
    constexpr int kHighest = std::numeric_limits<int>::max(), kLowest = std::numeric_limits<int>::min();
    EXPECT_EQ(roundHalfEven(1e10), kHighest);
    EXPECT_EQ(roundHalfEven(-1e10), kLowest);
    // This is 2^32 + 7, which a conversion keeping the low 32 bits would turn into 7.
    EXPECT_EQ(roundHalfEven(4294967303.0), kHighest);
    EXPECT_EQ(roundHalfEven(2147483647.4), kHighest);
    EXPECT_EQ(roundHalfEven(-2147483648.4), kLowest);
    // A half just inside the range still goes to the even side, so the limit does not cut in
    // early.
    EXPECT_EQ(roundHalfEven(2147483646.5), 2147483646);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), kHighest);
    EXPECT_EQ(roundHalfEven(-std::numeric_limits<double>::infinity()), kLowest);
    // NaN lies on neither side of the range and gives 0.
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace nimbra
