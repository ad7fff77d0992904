#include "displays/terminal/TerminalCapabilities.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace nimbra {
namespace {

// The ';'-separated numbers of a reply; a field that is not a number is -1.
std::vector<int> parametersOf(std::string_view parameters) {
    std::vector<int> numbers;
    while (!parameters.empty()) {
        std::size_t end = parameters.find(';');
        std::string_view field = parameters.substr(0, end);
        int value = 0;
        auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        numbers.push_back(error == std::errc() && rest == field.data() + field.size() ? value : -1);
        if (end == std::string_view::npos) break;
        parameters.remove_prefix(end + 1);
    }
    return numbers;
}

bool hasParameter(std::string_view parameters, int wanted) {
    std::vector<int> numbers = parametersOf(parameters);
    return std::find(numbers.begin(), numbers.end(), wanted) != numbers.end();
}

// The sixel geometry answer: item 2 (sixel), status 0 (success), width and height.
PixelSize sixelLimitOf(std::optional<std::string_view> answer) {
    if (!answer) return kDefaultSixelLimit;
    std::vector<int> numbers = parametersOf(*answer);
    if (numbers.size() != 4 || numbers[0] != 2 || numbers[1] != 0 || numbers[2] <= 0 || numbers[3] <= 0)
        return kDefaultSixelLimit;
    return {numbers[2], numbers[3]};
}

// The answer's keys, then after ';' "OK", or an error: the protocol is there but not
// this use of it.
bool kittyGraphicsWork(std::optional<std::string_view> answer) {
    if (!answer) return false;
    std::size_t split = answer->find(';');
    return split != std::string_view::npos && answer->substr(split + 1) == "OK";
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
    bool sixel = facts.deviceAttributes.has_value() && hasParameter(*facts.deviceAttributes, kSixelAttribute);
    // Where a terminal has both, the kitty protocol replaces an image in place.
    capabilities.graphics = kittyGraphicsWork(facts.kittyGraphics) ? GraphicsProtocol::kitty
                            : sixel                                 ? GraphicsProtocol::sixel
                                                                    : GraphicsProtocol::none;
    capabilities.sixelLimit = sixelLimitOf(facts.sixelGeometry);
    return capabilities;
}

}  // namespace nimbra
