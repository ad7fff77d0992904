#pragma once

#include <string>
#include <string_view>

namespace nimbra {

// Character classes of findCharClass; every character is in exactly one.
inline constexpr int kClassLetter = 1;
inline constexpr int kClassDigit = 2;
inline constexpr int kClassPunctuation = 4;
inline constexpr int kClassControl = 8;
inline constexpr int kClassHigh = 16;
inline constexpr int kClassSpace = 32;

inline constexpr int kTrimEnd = 2;
inline constexpr int kTrimFront = 1;

// Each edits the text in place and returns its new length.
int removeChar(std::string& text, std::string_view character);  // every copy of its first character
int trimBlanks(std::string& text, int sides);                   // codes 32 or less
int removeCharRange(std::string& text, int low, int high);
int translateChars(std::string& text, std::string_view table);  // 256 characters
int upperCaseInPlace(std::string& text);
int lowerCaseInPlace(std::string& text);

// The 1-based position of the first character whose class is in `mask`; 0 for none.
int findCharClass(std::string_view text, int mask);

}  // namespace nimbra
