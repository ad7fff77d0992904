/*
 * Feeds made-up environment values and terminal replies to detectCapabilities and compares what it
 * concludes, so no terminal is involved. One table varies the environment and the device
 * attributes and looks at usability, colour depth and sixel; the other keeps the environment fixed
 * and varies the three query replies to see which graphics protocol and sixel size limit result. A
 * missing reply is an empty optional, distinct from an empty string.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "displays/terminal/TerminalCapabilities.h"

namespace nimbra {
namespace {

struct CapabilityCase {
    std::string colorTerm;
    std::string term;
    std::optional<std::string> reply;
    bool usable;
    ColourDepth colours;
    bool sixel;
};

std::ostream& operator<<(std::ostream& out, const CapabilityCase& testCase) {
    return out << "COLORTERM=" << testCase.colorTerm << " TERM=" << testCase.term
               << " reply=" << testCase.reply.value_or("(none)");
}

class CapabilityTable : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(CapabilityTable, ReadsEnvironmentAndReply) {
    const CapabilityCase& testCase = GetParam();
    std::optional<std::string_view> reply;
    // The view refers to the string inside the test parameter, which lives as long as the test
    // runs.
    if (testCase.reply) reply = *testCase.reply;
    TerminalCapabilities capabilities =
        detectCapabilities({testCase.colorTerm, testCase.term, reply, std::nullopt, std::nullopt});
    EXPECT_EQ(capabilities.usable, testCase.usable) << testCase;
    EXPECT_EQ(capabilities.colours, testCase.colours) << testCase;
    // Tells sixel from everything else only; the choice between none and kitty is left to the
    // second table.
    EXPECT_EQ(capabilities.graphics == GraphicsProtocol::sixel, testCase.sixel) << testCase;
}

const auto kAnsi = ColourDepth::ansi16;
const auto kTrue = ColourDepth::trueColour;

// Attribute 4 announces sixel and has to match as a whole number: "62;14;40" and "62;44" contain
// the digit but give no sixel. True colour comes from COLORTERM "truecolor" or "24bit", or from
// TERM xterm-direct, while "yes" does not count and TERM linux stays at 16 colours even with
// "truecolor". A dumb or empty TERM is unusable.
INSTANTIATE_TEST_SUITE_P(
    Facts, CapabilityTable,
    ::testing::Values(CapabilityCase{"truecolor", "xterm-256color", "62;4;6;22", true, kTrue, true},
                      CapabilityCase{"24bit", "xterm", "1;2", true, kTrue, false},
                      CapabilityCase{"", "xterm-256color", std::nullopt, true, kAnsi, false},
                      CapabilityCase{"", "xterm-direct", "64;4", true, kTrue, true},
                      CapabilityCase{"yes", "xterm", "63;1;2;3;4;6", true, kAnsi, true},
                      CapabilityCase{"", "xterm", "62;14;40", true, kAnsi, false},
                      CapabilityCase{"", "xterm", "62;44", true, kAnsi, false},
                      CapabilityCase{"truecolor", "linux", "6", true, kAnsi, false},
                      CapabilityCase{"", "dumb", std::nullopt, false, kAnsi, false},
                      CapabilityCase{"", "", std::nullopt, false, kAnsi, false}));

// The replies to the graphics queries, as terminals give them, and what they make.
struct GraphicsCase {
    const char* name;
    std::optional<std::string> deviceAttributes, sixelGeometry, kittyGraphics;
    GraphicsProtocol graphics;
    PixelSize sixelLimit;
};

TEST(TerminalCapabilities, TheGraphicsFromTheReplies) {
    const auto kNone = GraphicsProtocol::none;
    const auto kSixel = GraphicsProtocol::sixel;
    const auto kKitty = GraphicsProtocol::kitty;
    // A geometry reply counts only when it starts with "2;0": "2;0;2000;1500" gives 2000 x 1500,
    // while "2;3;0", "1;0;256" or no reply leave the limit at 1000 x 1000. An OK from kitty wins
    // over sixel, yet the limit is still read, as the 1200 x 1200 case shows; an error reply falls
    // back to sixel.
    const GraphicsCase cases[] = {
        {"xterm -ti vt340, which tells no geometry", "63;1;2;4;6;9;15;16;22;28", std::nullopt, std::nullopt, kSixel,
         {1000, 1000}},
        {"a sixel terminal that tells its geometry", "62;4;22", "2;0;2000;1500", std::nullopt, kSixel, {2000, 1500}},
        {"a geometry that failed", "62;4", "2;3;0", std::nullopt, kSixel, {1000, 1000}},
        {"a geometry of another item", "62;4", "1;0;256", std::nullopt, kSixel, {1000, 1000}},
        {"kitty", "62;", std::nullopt, "i=31;OK", kKitty, {1000, 1000}},
        {"kitty's protocol beside sixel", "62;4", "2;0;1200;1200", "i=31;OK", kKitty, {1200, 1200}},
        {"the protocol there, this use of it refused", "62;4", std::nullopt, "i=31;EINVAL:bad format", kSixel,
         {1000, 1000}},
        {"nothing answered", std::nullopt, std::nullopt, std::nullopt, kNone, {1000, 1000}},
        {"no sixel, no kitty", "62;22", std::nullopt, std::nullopt, kNone, {1000, 1000}},
    };
    for (const GraphicsCase& c : cases) {
        // Keeps a missing reply missing; the views point into the cases array, which outlives the
        // call.
        auto view = [](const std::optional<std::string>& text) {
            return text ? std::optional<std::string_view>(*text) : std::nullopt;
        };
        TerminalCapabilities capabilities = detectCapabilities(
            {"", "xterm-256color", view(c.deviceAttributes), view(c.sixelGeometry), view(c.kittyGraphics)});
        EXPECT_EQ(capabilities.graphics, c.graphics) << c.name;
        EXPECT_EQ(capabilities.sixelLimit.width, c.sixelLimit.width) << c.name;
        EXPECT_EQ(capabilities.sixelLimit.height, c.sixelLimit.height) << c.name;
    }
}

}  // namespace
}  // namespace nimbra
