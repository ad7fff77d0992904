#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbra {

// Magnitudes beyond this many tenths are held as this many: far beyond any place on the
// map, so nothing is lost by the clamp.
inline constexpr std::int64_t kTenthsLimit = 1'000'000'000'000;

// Whether the text is a decimal number: blanks or tabs around it, an optional sign,
// digits with an optional point (at least one digit), an optional exponent ("E-3").
// Words such as "nan" and "inf" are not numbers.
bool isDecimalNumber(std::string_view text);

// The number in tenths, rounded from the digits as written (no binary fraction first)
// to the nearest tenth, halves to the even tenth; clamped to kTenthsLimit. Nothing
// when the text is not a decimal number.
std::optional<std::int64_t> decimalTenths(std::string_view text);

// The number when it is a whole one (3, 3.0, 30E-1), clamped to kTenthsLimit; nothing
// when the text is not a decimal number or the number has a fraction.
std::optional<std::int64_t> decimalWholeNumber(std::string_view text);

// The number as the nearest double; nothing when the text is not a decimal number.
std::optional<double> decimalValue(std::string_view text);

}  // namespace nimbra
