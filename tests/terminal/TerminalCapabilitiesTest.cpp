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
    if (testCase.reply) reply = *testCase.reply;
    TerminalCapabilities capabilities = detectCapabilities({testCase.colorTerm, testCase.term, reply});
    EXPECT_EQ(capabilities.usable, testCase.usable) << testCase;
    EXPECT_EQ(capabilities.colours, testCase.colours) << testCase;
    EXPECT_EQ(capabilities.sixel, testCase.sixel) << testCase;
}

const auto kAnsi = ColourDepth::ansi16;
const auto kTrue = ColourDepth::trueColour;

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

}  // namespace
}  // namespace nimbra
