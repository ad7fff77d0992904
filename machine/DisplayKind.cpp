/*
 * Translates displays to names and back by scanning one table, so both directions agree.
 */
#include "machine/DisplayKind.h"

#include <array>
#include <utility>

namespace nimbra {

namespace {

constexpr std::array<std::pair<DisplayKind, std::string_view>, 3> kDisplayNames{{
    {DisplayKind::headless, "headless"},
    {DisplayKind::terminal, "terminal"},
    {DisplayKind::window, "window"},
}};

}  // namespace

std::string_view displayKindName(DisplayKind kind) {
    for (const auto& [known, name] : kDisplayNames)
        if (known == kind) return name;
    // Reached only by a kind that has no row in the table.
    return {};
}

std::optional<DisplayKind> displayKindNamed(std::string_view name) {
    for (const auto& [kind, known] : kDisplayNames)
        if (known == name) return kind;
    // The comparison is exact, so "Window" finds nothing.
    return std::nullopt;
}

}  // namespace nimbra
