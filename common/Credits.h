#pragma once

#include <array>
#include <string_view>

namespace nimbra {

// The package's own credits, shown on the credits screens and the main menus of the
// plotter and the utility.
inline constexpr std::string_view kProgramTitle = "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.03";
inline constexpr std::string_view kMainMenuTitle = "NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0";
inline constexpr std::string_view kAuthorsLine = "Written by the NIMBRA developers";
inline constexpr std::string_view kPublicationLine = "Published 1988 - 2026, free to use and share";
inline constexpr std::array<std::string_view, 2> kDistributionLines{
    "Distributed with the NIMBRA package",
    "Updates and help: see the package README",
};

}  // namespace nimbra
