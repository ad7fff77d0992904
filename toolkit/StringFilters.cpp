/*
 * Edits strings in place and searches them by character class. Removals by character or by code
 * range share removeWhere, and the two case changes share shiftRange. Tests on a character's
 * number go through code(), so bytes above 127 count as 128-255 and not as negative values. No
 * state is kept between calls.
 */
#include "toolkit/StringFilters.h"

#include <algorithm>

namespace nimbra {

namespace {

struct ClassRange {
    int low, high, characterClass;
};

// Every code 0-255 lies in exactly one range.
constexpr ClassRange kClassRanges[] = {
    {0, 31, kClassControl},       {32, 32, kClassSpace},        {33, 47, kClassPunctuation},
    {48, 57, kClassDigit},        {58, 64, kClassPunctuation},  {65, 90, kClassLetter},
    {91, 96, kClassPunctuation},  {97, 122, kClassLetter},      {123, 126, kClassPunctuation},
    {127, 127, kClassControl},    {128, 255, kClassHigh},
};

// Without the cast a signed char would turn 0xC4 into -60, which trimBlanks would take for a
// blank.
int code(char character) { return static_cast<unsigned char>(character); }

int classOf(char character) {
    for (const ClassRange& range : kClassRanges)
        if (code(character) >= range.low && code(character) <= range.high) return range.characterClass;
    return 0;
}

bool isBlankOrControl(char character) { return code(character) <= 32; }

int lengthOf(const std::string& text) { return static_cast<int>(text.size()); }

template <typename Predicate>
int removeWhere(std::string& text, Predicate predicate) {
    // remove_if moves the kept characters forward in their order; erase then drops the leftover
    // tail.
    text.erase(std::remove_if(text.begin(), text.end(), predicate), text.end());
    return lengthOf(text);
}

// Adds `offset` to every character from `low` to `high`.
int shiftRange(std::string& text, char low, char high, int offset) {
    for (char& character : text)
        if (character >= low && character <= high) character = static_cast<char>(character + offset);
    return lengthOf(text);
}

}  // namespace

int removeChar(std::string& text, std::string_view character) {
    if (character.empty()) return lengthOf(text);
    // Copied out before the edit, because the view may point into the very text being changed.
    char removed = character.front();
    return removeWhere(text, [removed](char c) { return c == removed; });
}

int trimBlanks(std::string& text, int sides) {
    if (sides & kTrimEnd) {
        while (!text.empty() && isBlankOrControl(text.back())) text.pop_back();
    }
    if (sides & kTrimFront) {
        auto first = std::find_if_not(text.begin(), text.end(), isBlankOrControl);
        // In a text of blanks alone `first` is the end, so everything goes.
        text.erase(text.begin(), first);
    }
    return lengthOf(text);
}

int removeCharRange(std::string& text, int low, int high) {
    return removeWhere(text, [low, high](char c) { return code(c) >= low && code(c) <= high; });
}

// Codes past the end of a short table stay as they are.
int translateChars(std::string& text, std::string_view table) {
    for (char& character : text)
        if (static_cast<std::size_t>(code(character)) < table.size()) character = table[code(character)];
    return lengthOf(text);
}

int upperCaseInPlace(std::string& text) { return shiftRange(text, 'a', 'z', 'A' - 'a'); }

int lowerCaseInPlace(std::string& text) { return shiftRange(text, 'A', 'Z', 'a' - 'A'); }

int findCharClass(std::string_view text, int mask) {
    // Each class is a single bit, so a mask can join several: letter or digit is 3, and "- 7a"
    // then gives position 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (classOf(text[i]) & mask) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace nimbra
