#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestSupport.h"

namespace nimbra::fuzzing {

// The fuzz input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with a message when a property of the code does not hold, so that the
// fuzzer keeps the input as a finding (assert is compiled out of optimised builds).
void require(bool holds, const char* property);

// The parts of a text between the separator, in order: n separators give n + 1 parts.
// Targets whose input is several files take one part each.
std::vector<std::string_view> partsOf(std::string_view text, std::string_view separator);

// A script typing one key for each byte: a printable character as itself, a line end as
// Enter, 27 as Esc, and every other byte one of the keys that move through menus and
// screens (133 Up, 134 Down: the byte modulo 12 picks it).
std::string keyScriptOf(std::string_view bytes);

// Every target starts each input on a fresh `testing::HeadlessMachine` (a headless
// display in a working directory of its own, removed with it), so that no input sees
// what an earlier one left; scripts/fuzz.sh puts those directories on a tmpfs.

}  // namespace nimbra::fuzzing
