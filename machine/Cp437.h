#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nimbra {

// The Unicode character that code page 437 shows for `code` (0-255); the control
// codes 1-31 and 127 show their pictures (smileys, arrows, the house), 0 a blank.
char32_t cp437ToUnicode(std::uint8_t code);

// UTF-8 of one character, and of a whole code page 437 text.
std::string utf8Of(char32_t character);
std::string cp437ToUtf8(std::string_view text);

// The code page 437 code for a Unicode character; no value when it has none.
int unicodeToCp437(char32_t character);  // -1 when there is none

}  // namespace nimbra
