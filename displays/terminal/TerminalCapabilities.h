#pragma once

#include <optional>
#include <string_view>

namespace nimbra {

enum class ColourDepth { ansi16, trueColour };

// What the terminal can do, found out once at start-up.
struct TerminalCapabilities {
    bool usable = true;  // false for a terminal that cannot place the cursor at all
    ColourDepth colours = ColourDepth::ansi16;
    bool sixel = false;  // shows sixel images
};

// The environment values and the reply that capabilities are read from. The reply is
// the parameter text of the primary device attributes answer, after its '?' and before
// its final 'c' ("62;4;22"); no value when the terminal did not answer in time.
struct TerminalFacts {
    std::string_view colorTerm;  // COLORTERM
    std::string_view term;       // TERM
    std::optional<std::string_view> deviceAttributes;
};

TerminalCapabilities detectCapabilities(const TerminalFacts& facts);

}  // namespace nimbra
