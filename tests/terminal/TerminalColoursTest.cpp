/*
 * Checks how colour numbers become terminal escape sequences: first the plain number mapping, then
 * whole renditions built on an empty string in 16-colour and true-colour form, with and without
 * blink.
 */
#include <gtest/gtest.h>

#include <string>

#include "displays/terminal/TerminalColours.h"

namespace nimbra {
namespace {

// The two orders differ by swapping bits 0 and 2 while the bright bit stays: 6 (binary 110)
// becomes 3 (011), and 14 becomes 11.
TEST(TerminalColours, StandardColoursTakeTheirAnsiNumbers) {
    // Standard order: black blue green cyan red magenta brown white, then the bright ones.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(ansiColourOf(colour), expected[colour]) << "standard colour " << colour;
    }
}

struct RenditionCase {
    int foreground, background;
    bool blink;
    ColourDepth depth;
    std::string expected;
};

class RenditionTable : public ::testing::TestWithParam<RenditionCase> {};

TEST_P(RenditionTable, SetsEverythingAtOnce) {
    const RenditionCase& testCase = GetParam();
    std::string out;
    appendRendition(out, testCase.foreground, testCase.background, testCase.blink, testCase.depth);
    EXPECT_EQ(out, testCase.expected) << testCase.foreground << " on " << testCase.background;
}

// Bright colours leave the 30s and 40s for the 90s and 100s: 14 is ANSI 11, so its foreground is
// 90 + 3 = 93, and background 12 is ANSI 9, so 101. The leading 0 resets whatever was set before.
INSTANTIATE_TEST_SUITE_P(
    Colours, RenditionTable,
    ::testing::Values(RenditionCase{7, 0, false, ColourDepth::ansi16, "\x1b[0;37;40m"},
                      RenditionCase{1, 4, false, ColourDepth::ansi16, "\x1b[0;34;41m"},
                      RenditionCase{6, 3, false, ColourDepth::ansi16, "\x1b[0;33;46m"},
                      RenditionCase{14, 1, true, ColourDepth::ansi16, "\x1b[0;5;93;44m"},
                      RenditionCase{9, 12, false, ColourDepth::ansi16, "\x1b[0;94;101m"},
                      RenditionCase{6, 0, false, ColourDepth::trueColour, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
                      RenditionCase{15, 9, true, ColourDepth::trueColour,
                                    "\x1b[0;5;38;2;255;255;255;48;2;85;85;255m"}));

}  // namespace
}  // namespace nimbra
