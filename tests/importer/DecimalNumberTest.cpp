// Numbers as the point files write them, taken digit by digit: tenths rounded halves to
// even from the digits as written, whole numbers only when they have no fraction.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "importer/DecimalNumber.h"

namespace nimbra {
namespace {

// An empty optional stands for text that is not a number at all; a number too large still has a
// value, the limit.
struct TenthsCase {
    std::string text;
    std::optional<std::int64_t> tenths;
};

// GoogleTest finds this through the namespace of TenthsCase, so it has to stay beside the struct;
// a failing case then shows its text in quotes.
void PrintTo(const TenthsCase& entry, std::ostream* out) { *out << "'" << entry.text << "'"; }

class DecimalTenths : public ::testing::TestWithParam<TenthsCase> {};

TEST_P(DecimalTenths, RoundsTheDigitsAsWritten) {
    EXPECT_EQ(decimalTenths(GetParam().text), GetParam().tenths);
    // Both functions have to agree on what a number is, so each case checks them together.
    EXPECT_EQ(isDecimalNumber(GetParam().text), GetParam().tenths.has_value());
}

// An exponent moves the point before the rounding: "5e-2" is exactly half a tenth and goes to the
// even 0, while "5.0001e-2" is just over and gives 1. Blanks are accepted around a number but not
// inside it, and an exponent without digits makes the text no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTenths,
    ::testing::Values(TenthsCase{"38.5", 385}, TenthsCase{"38.44", 384}, TenthsCase{"38.46", 385},
                      // Halves go to the even tenth, from the decimal digits, not from a binary
                      // fraction that would lie a little above or below.
                      TenthsCase{"38.45", 384}, TenthsCase{"38.55", 386}, TenthsCase{"38.450000001", 385},
                      TenthsCase{"-84.45", -844}, TenthsCase{"-84.35", -844}, TenthsCase{"0.05", 0},
                      TenthsCase{"-0.04", 0}, TenthsCase{"0.15", 2}, TenthsCase{"99.95", 1000},
                      TenthsCase{"42", 420}, TenthsCase{"42.", 420}, TenthsCase{".5", 5}, TenthsCase{"+7.25", 72},
                      TenthsCase{"007.3", 73}, TenthsCase{"  38.5\t", 385}, TenthsCase{"3.85e1", 385},
                      TenthsCase{"3850E-2", 385}, TenthsCase{"1e-300", 0}, TenthsCase{"5e-2", 0},
                      TenthsCase{"5.0001e-2", 1}, TenthsCase{"1e300", kTenthsLimit},
                      TenthsCase{"-123456789012345678901234567890", -kTenthsLimit},
                      TenthsCase{"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                 "000000000000000000000000000000000000000000000000000000000000001",
                                 0},
                      TenthsCase{"", std::nullopt}, TenthsCase{" ", std::nullopt}, TenthsCase{".", std::nullopt},
                      TenthsCase{"-", std::nullopt}, TenthsCase{"abc", std::nullopt}, TenthsCase{"nan", std::nullopt},
                      TenthsCase{"inf", std::nullopt}, TenthsCase{"-Infinity", std::nullopt},
                      TenthsCase{"0x1A", std::nullopt}, TenthsCase{"38.5N", std::nullopt},
                      TenthsCase{"38,5", std::nullopt}, TenthsCase{"3 8", std::nullopt},
                      TenthsCase{"1e", std::nullopt}, TenthsCase{"1e+", std::nullopt},
                      TenthsCase{"--1", std::nullopt}, TenthsCase{"1.2.3", std::nullopt}));

// What counts is the value after the exponent is applied: "30e-1" and "0.3e1" are both 3, although
// one is written without a point and the other with one. "1e20" stops at kTenthsLimit, the same
// bound the tenths have.
TEST(DecimalNumber, WholeNumbersHaveNoFraction) {
    const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
        {"3", 3},    {"3.0", 3},          {"30e-1", 3},           {"0.3e1", 3},        {" 9 ", 9},
        {"-2", -2},  {"3.5", std::nullopt}, {"3.0000001", std::nullopt}, {"x", std::nullopt}, {"", std::nullopt},
        {"1e20", kTenthsLimit},
    };
    for (const auto& [text, whole] : cases) EXPECT_EQ(decimalWholeNumber(text), whole) << "'" << text << "'";
}

// Numbers beyond the range of a double stop at the largest finite one instead of becoming
// infinite, and "1e-400" falls to 0. "NaN" is refused, although strtod would take it.
TEST(DecimalNumber, ValuesAreTheNearestDouble) {
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"29.99", 29.99}, {"+30", 30.0}, {"-12.5", -12.5}, {"-.5", -0.5}, {"5.", 5.0}, {" 4e1 ", 40.0}, {"1e400", std::numeric_limits<double>::max()},
        {"-1e400", -std::numeric_limits<double>::max()}, {"1e-400", 0.0}, {"NaN", std::nullopt},
        {"", std::nullopt},
    };
    // Compared without tolerance, so "29.99" has to give the very double that the compiler makes
    // of the literal.
    for (const auto& [text, value] : cases) EXPECT_EQ(decimalValue(text), value) << "'" << text << "'";
}

}  // namespace
}  // namespace nimbra
