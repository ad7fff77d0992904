#pragma once

#include <string>
#include <string_view>

namespace nimbra {

// `text` as a JSON string, quotes included. Bytes that are not UTF-8 (a file name can hold
// any) become U+FFFD; control characters and <, > and & are written as \u escapes, so the
// string can also stand inside an HTML script element.
std::string jsonQuoted(std::string_view text);

}  // namespace nimbra
