#pragma once

#include <optional>
#include <string_view>

#include "displays/terminal/SixelPicture.h"

namespace nimbra {

enum class ColourDepth { ansi16, trueColour };

// How the terminal draws pixels: the kitty graphics protocol, sixel images, or not at
// all (the picture is then made of block characters).
enum class GraphicsProtocol { none, sixel, kitty };

// What the terminal can do, found out once at start-up.
struct TerminalCapabilities {
    bool usable = true;  // false for a terminal that cannot place the cursor at all
    ColourDepth colours = ColourDepth::ansi16;
    GraphicsProtocol graphics = GraphicsProtocol::none;
    PixelSize sixelLimit = kDefaultSixelLimit;  // the largest sixel image it draws
};

// The environment values and the replies that capabilities are read from, each the
// parameter text of the answer; no value when the terminal did not answer in time.
struct TerminalFacts {
    std::string_view colorTerm;  // COLORTERM
    std::string_view term;       // TERM
    // The primary device attributes, after the '?' and before the final 'c' ("62;4;22").
    std::optional<std::string_view> deviceAttributes;
    // The sixel geometry, after the '?' and before the final 'S' ("2;0;1000;1000").
    std::optional<std::string_view> sixelGeometry;
    // The kitty graphics answer, after the 'G' ("i=31;OK").
    std::optional<std::string_view> kittyGraphics;
};

TerminalCapabilities detectCapabilities(const TerminalFacts& facts);

}  // namespace nimbra
