#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/TestSupport.h"

namespace nimbra::fuzzing {

// The fuzz input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with a message when a property of the code does not hold, so that the
// fuzzer keeps the input as a finding (assert is compiled out of optimised builds).
void require(bool holds, const char* property);

// The machine of this fuzzing process: a headless display in a temporary working
// directory of its own, removed when the process ends. Made on first use and kept,
// since making one for every input would cost more than the parsing.
testing::HeadlessMachine& fuzzMachine();

// Writes a file of that name in the machine's working directory.
void writeInput(std::string_view name, std::string_view bytes);

}  // namespace nimbra::fuzzing
