/*
 * Shared helpers for the fuzz targets: one ends the process at a broken property, the others cut
 * input into parts or turn it into key presses. They keep no state between calls.
 */
#include "FuzzSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace nimbra::fuzzing {

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

// The parts are views into the text, so its bytes must outlive them. The separator must not be
// empty, or the loop would never end.
std::vector<std::string_view> partsOf(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t end = text.find(separator);
        // With no separator left, end is npos and this takes the whole rest, even an empty one.
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::string keyScriptOf(std::string_view bytes) {
    static constexpr std::array<std::string_view, 12> kMovingKeys = {
        "Esc", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Tab", "Backspace", "F1"};
    std::string script;
    // Unsigned, so that bytes from 128 up stay positive for the modulo below: 200 % 12 = 8 gives
    // PgDn.
    for (unsigned char c : bytes) {
        if (c == '\r' || c == '\n') script += "key Enter\n";
        else if (c == ' ') script += "key Space\n";
        else if (c == 0x1b) script += "key Esc\n";
        else if (c > ' ' && c < 127) script += std::string("key ") + static_cast<char>(c) + "\n";
        else script += "key " + std::string(kMovingKeys[c % kMovingKeys.size()]) + "\n";
    }
    return script;
}

}  // namespace nimbra::fuzzing
