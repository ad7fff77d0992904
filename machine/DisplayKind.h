#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbra {

// The displays a program can run on.
enum class DisplayKind { headless, terminal, window };

// Their names, as --display takes them, in the order of DisplayKind.
inline constexpr std::array<std::string_view, 3> kDisplayKindNames{"headless", "terminal", "window"};

// Its name, as --display takes it.
std::string_view displayKindName(DisplayKind kind);
// The display of that name; none for any other text.
std::optional<DisplayKind> displayKindNamed(std::string_view name);

}  // namespace nimbra
