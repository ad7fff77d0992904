#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/ProgramState.h"
#include "toolkit/PlacedText.h"

namespace nimbra {

// The rule of tildes under a notice, printed at row 15, column 9.
inline constexpr std::string_view kNoticeRule = "          ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";
inline constexpr std::string_view kPressToRetry = "Press a key or click to retry";
inline constexpr std::string_view kPressToReturn = "Press a key or click to return";

// A full-screen notice: its colours, its lines, and the prompt in bright white on
// brown at row 23, column 26.
struct Notice {
    int foreground, background;
    std::vector<PlacedText> lines;
    std::string_view prompt;
};

// Clears the text screen in the notice's colours, prints it, beeps when beeps are on
// and waits for a key or click.
void showNotice(ProgramState& state, const Notice& notice);

// A help screen: the text screen cleared in the current colours, one line each from
// row 1, then the wait for a key or click.
void showHelpText(ProgramState& state, std::span<const std::string_view> lines);

}  // namespace nimbra
