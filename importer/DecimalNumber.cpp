#include "importer/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace nimbra {

namespace {

// Exponents are held up to this magnitude; beyond it, every number is past the clamp or
// below half a tenth whatever its digits (the text would not fit in memory otherwise).
constexpr std::int64_t kExponentLimit = 1'000'000'000'000;
// The most digits an int64_t of tenths up to kTenthsLimit needs.
constexpr std::size_t kClampDigits = 13;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number taken apart: value = (negative ? -1 : 1) * digits * 10^exponent.
struct DecimalParts {
    bool negative = false;
    std::string digits;  // the digits of the mantissa without the point, leading zeros dropped
    std::int64_t exponent = 0;
};

std::optional<DecimalParts> partsOf(std::string_view text) {
    text = trimmed(text);
    DecimalParts parts;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) parts.negative = text[at++] == '-';
    std::size_t mantissaDigits = 0;
    std::int64_t fractionDigits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (c == '.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            ++mantissaDigits;
            if (point) ++fractionDigits;
            if (!parts.digits.empty() || c != '0') parts.digits += c;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        std::size_t exponentDigits = 0;
        for (; at < text.size() && isDigit(text[at]); ++at, ++exponentDigits)
            exponent = std::min(exponent * 10 + (text[at] - '0'), kExponentLimit);
        if (exponentDigits == 0) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;
    parts.exponent = exponent - fractionDigits;
    return parts;
}

// The digits as a whole number; they are at most kClampDigits.
std::int64_t valueOf(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// digits * 10^shift, for a magnitude in tenths, rounded halves to even, clamped.
std::int64_t shiftedRounded(const std::string& digits, std::int64_t shift) {
    if (digits.empty()) return 0;
    if (shift >= 0) {
        if (static_cast<std::int64_t>(digits.size()) + shift > static_cast<std::int64_t>(kClampDigits))
            return kTenthsLimit;
        std::int64_t value = valueOf(digits);
        for (std::int64_t i = 0; i < shift; ++i) value *= 10;
        return std::min(value, kTenthsLimit);
    }
    std::size_t dropped = static_cast<std::size_t>(-shift);
    if (digits.size() > dropped + kClampDigits) return kTenthsLimit;
    std::string_view all = digits;
    std::string_view kept = all.size() > dropped ? all.substr(0, all.size() - dropped) : std::string_view();
    std::string_view rest = all.size() > dropped ? all.substr(all.size() - dropped) : all;
    std::int64_t whole = valueOf(kept);
    // The first dropped digit (zero when the digits do not reach it) against half.
    char first = rest.size() == dropped ? rest.front() : '0';
    bool restBeyondFirst = rest.size() == dropped ? rest.find_first_not_of('0', 1) != std::string_view::npos
                                                   : rest.find_first_not_of('0') != std::string_view::npos;
    bool up = first > '5' || (first == '5' && (restBeyondFirst || whole % 2 == 1));
    return std::min(whole + (up ? 1 : 0), kTenthsLimit);
}

}  // namespace

bool isDecimalNumber(std::string_view text) { return partsOf(text).has_value(); }

std::optional<std::int64_t> decimalTenths(std::string_view text) {
    std::optional<DecimalParts> parts = partsOf(text);
    if (!parts) return std::nullopt;
    std::int64_t magnitude = shiftedRounded(parts->digits, parts->exponent + 1);
    return parts->negative ? -magnitude : magnitude;
}

std::optional<std::int64_t> decimalWholeNumber(std::string_view text) {
    std::optional<DecimalParts> parts = partsOf(text);
    if (!parts) return std::nullopt;
    std::string_view digits = parts->digits;
    if (parts->exponent < 0) {
        std::size_t fraction = static_cast<std::size_t>(-parts->exponent);
        std::string_view fractionDigits = digits.size() > fraction ? digits.substr(digits.size() - fraction) : digits;
        if (fractionDigits.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    }
    std::int64_t magnitude = shiftedRounded(parts->digits, parts->exponent);
    return parts->negative ? -magnitude : magnitude;
}

std::optional<double> decimalValue(std::string_view text) {
    if (!isDecimalNumber(text)) return std::nullopt;
    text = trimmed(text);
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A magnitude beyond the double range, either way, gives no value: it is still a
    // number, the largest double or zero.
    if (result.ec == std::errc::result_out_of_range) {
        std::optional<DecimalParts> parts = partsOf(text);
        bool huge = static_cast<std::int64_t>(parts->digits.size()) + parts->exponent > 0;
        value = huge ? std::numeric_limits<double>::max() : 0.0;
        if (parts->negative) value = -value;
    }
    return value;
}

}  // namespace nimbra
