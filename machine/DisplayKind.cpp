#include "machine/DisplayKind.h"

#include <cstddef>

namespace nimbra {

std::string_view displayKindName(DisplayKind kind) { return kDisplayKindNames.at(static_cast<std::size_t>(kind)); }

std::optional<DisplayKind> displayKindNamed(std::string_view name) {
    for (std::size_t i = 0; i < kDisplayKindNames.size(); ++i)
        if (kDisplayKindNames[i] == name) return static_cast<DisplayKind>(i);
    return std::nullopt;
}

}  // namespace nimbra
