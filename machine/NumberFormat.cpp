/*
 * Turns floats into console text and typed text back into numbers. For reading, numberLength
 * measures the number at the start of a text and convert computes its value; valueOf accepts
 * whatever follows the number, while parseNumber demands that nothing does. formatNumber lets
 * snprintf round to seven digits, then lays those digits out again in fixed or exponent form.
 * roundHalfEven stands apart and brings a double into the int range.
 */
#include "machine/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace nimbra {

namespace {

constexpr int kSignificantDigits = 7;

// Length of the number at the start of `text` (sign, digits, point, exponent); 0 if none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" are numbers, while "+" or
    // "." alone is none.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t exponentStart = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // An exponent needs at least one digit: of "12E+" only the "12" belongs to the number.
        if (j > exponentStart) i = j;
    }
    return i;
}

double convert(std::string_view number) {
    // The copy supplies the ending zero that strtod needs and a string_view lacks, and lets a D
    // exponent become the E that strtod knows.
    std::string copy(number);
    for (char& c : copy)
        if (c == 'D' || c == 'd') c = 'E';
    return std::strtod(copy.c_str(), nullptr);
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

}  // namespace

std::string formatNumber(float value) {
    // A result too large for a 32-bit float has no digits to show.
    if (!std::isfinite(value)) return " Overflow ";
    std::string sign = value < 0 ? "-" : " ";
    double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude == 0) return " 0 ";

    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
    std::string text = buffer;  // d.dddddde+XX
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    // Drops the point: 1234.5 is printed as 1.234500e+03, which gives "1234500", then "12345"
    // without the end zeros, with exponent 3.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int count = static_cast<int>(digits.size());

    // Fixed notation when it needs no more than 7 digit places, as the old console did.
    int places = exponent >= 0 ? std::max(exponent + 1, count) : -exponent - 1 + count;
    std::string body;
    // 1234.5 needs 5 places and stays fixed; 10000000 needs 8 and becomes 1E+07. Below 1 the zeros
    // after the point count too: .05 needs 2, while .01234567 needs 8 and becomes 1.234567E-02.
    if (places <= kSignificantDigits) {
        if (exponent >= 0) {
            if (count <= exponent + 1)
                body = digits + std::string(exponent + 1 - count, '0');
            else
                body = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        } else {
            body = "." + std::string(-exponent - 1, '0') + digits;
        }
    } else {
        body = digits.substr(0, 1);
        if (count > 1) body += "." + digits.substr(1);
        char exponentText[16];
        std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body += exponentText;
    }
    return sign + body + " ";
}

// Text after the number is ignored: "12 rows" gives 12 and "1D2" gives 100.
double valueOf(std::string_view text) {
    text = skipBlanks(text);
    std::size_t length = numberLength(text);
    return length == 0 ? 0.0 : convert(text.substr(0, length));
}

std::optional<double> parseNumber(std::string_view text) {
    text = skipBlanks(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::size_t length = numberLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    return convert(text);
}

int roundHalfEven(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(value);
    // Tested first, because every comparison with a NaN is false and it would reach the cast.
    if (std::isnan(rounded)) return 0;
    // Limits are checked as doubles, since casting a value outside the int range is undefined.
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

}  // namespace nimbra
