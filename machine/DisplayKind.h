#pragma once

#include <optional>
#include <string_view>

namespace nimbra {

// The displays a program can run on.
enum class DisplayKind { headless, terminal, window };

// Its name, as --display takes it.
std::string_view displayKindName(DisplayKind kind);
// The display of that name; none for any other text.
std::optional<DisplayKind> displayKindNamed(std::string_view name);

}  // namespace nimbra
