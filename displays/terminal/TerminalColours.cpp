/*
 * Builds the escape sequence that sets both colours and blinking, either as RGB values from the
 * standard palette or as codes for the 16 ANSI colours.
 */
#include "displays/terminal/TerminalColours.h"

#include "machine/StandardColours.h"

namespace nimbra {
namespace {

// ANSI numbers of the eight dark standard colours; the bright ones are 8 more.
constexpr int kAnsiOfDark[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void appendTrueColour(std::string& out, int selector, int colour) {
    const Rgb& rgb = kStandardPalette[colour & 15];
    out += std::to_string(selector) + ";2;" + std::to_string(rgb.red) + ';' + std::to_string(rgb.green) + ';' +
           std::to_string(rgb.blue);
}

// 30-37 and 90-97 for foregrounds, 40-47 and 100-107 for backgrounds.
void appendAnsi(std::string& out, int darkBase, int colour) {
    // Standard colour 12 is ANSI 9, so as a foreground it becomes 30 + 60 + 9 - 8 = 91.
    int ansi = ansiColourOf(colour);
    out += std::to_string(ansi < 8 ? darkBase + ansi : darkBase + 60 + ansi - 8);
}

}  // namespace

int ansiColourOf(int colour) { return kAnsiOfDark[colour & 7] + (colour & 8); }

void appendRendition(std::string& out, int foreground, int background, bool blink, ColourDepth depth) {
    // The leading 0 resets everything first, so blinking left on by an earlier sequence ends
    // unless a 5 follows.
    out += "\x1b[0;";
    if (blink) out += "5;";
    if (depth == ColourDepth::trueColour) {
        appendTrueColour(out, 38, foreground);
        out += ';';
        appendTrueColour(out, 48, background);
    } else {
        appendAnsi(out, 30, foreground);
        out += ';';
        appendAnsi(out, 40, background);
    }
    out += 'm';
}

}  // namespace nimbra
