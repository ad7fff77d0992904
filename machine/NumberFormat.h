#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbra {

// A number as the old console prints it: a blank or "-", the value with at most 7
// significant digits, no trailing zeros, no point for a whole number, no zero before
// the point (".5"), very large or small values as 1E+07, then one blank. A value past
// the float range (infinite, or not a number) prints as " Overflow ".
std::string formatNumber(float value);

// The number a text begins with (blanks before it skipped), else 0.
double valueOf(std::string_view text);

// The value of a text that is exactly one number (blanks around it allowed); no value
// for anything else, an empty text included.
std::optional<double> parseNumber(std::string_view text);

// Whole-number rounding of the old console: to nearest, halves to even. A value past the
// int range gives the end of the range on its side; not a number gives 0.
int roundHalfEven(double value);

}  // namespace nimbra
