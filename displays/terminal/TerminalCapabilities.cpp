#include "displays/terminal/TerminalCapabilities.h"

#include <charconv>

namespace nimbra {
namespace {

// True when one of the ';'-separated numbers of the reply is `wanted`.
bool hasParameter(std::string_view parameters, int wanted) {
    while (!parameters.empty()) {
        std::size_t end = parameters.find(';');
        std::string_view field = parameters.substr(0, end);
        int value = 0;
        auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error == std::errc() && rest == field.data() + field.size() && value == wanted) return true;
        if (end == std::string_view::npos) break;
        parameters.remove_prefix(end + 1);
    }
    return false;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

TerminalCapabilities detectCapabilities(const TerminalFacts& facts) {
    constexpr int kSixelAttribute = 4;
    TerminalCapabilities capabilities;
    capabilities.usable = !facts.term.empty() && facts.term != "dumb";
    // The Linux console takes 24-bit colour sequences but shows them poorly.
    bool linuxConsole = facts.term == "linux";
    bool saysTrueColour = facts.colorTerm == "truecolor" || facts.colorTerm == "24bit" || endsWith(facts.term, "-direct");
    capabilities.colours = saysTrueColour && !linuxConsole ? ColourDepth::trueColour : ColourDepth::ansi16;
    capabilities.sixel = facts.deviceAttributes.has_value() && hasParameter(*facts.deviceAttributes, kSixelAttribute);
    return capabilities;
}

}  // namespace nimbra
