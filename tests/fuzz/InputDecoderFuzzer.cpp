// What a terminal sends: any bytes, arriving in pieces at any times, decode into keys,
// mouse events, wheel notches and replies, and the replies tell what the terminal can
// do. The first byte sets the size of the pieces, the second the
// milliseconds between them; the rest are the bytes.
#include <algorithm>

#include "FuzzSupport.h"
#include "displays/terminal/InputDecoder.h"
#include "displays/terminal/TerminalCapabilities.h"

using namespace nimbra;

namespace {

// True when a ';'-separated field of a device attributes reply is the number 4.
bool saysSixel(std::string_view parameters) {
    for (std::size_t start = 0; start <= parameters.size();) {
        std::size_t end = std::min(parameters.find(';', start), parameters.size());
        std::string_view field = parameters.substr(start, end - start);
        std::size_t digits = field.find_first_not_of('0');
        if (digits != std::string_view::npos && field.substr(digits) == "4") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::size_t piece = data[0] % 16 + 1;
    std::int64_t gapMs = data[1] % 64;
    std::string_view bytes = fuzzing::textOf(data + 2, size - 2);

    InputDecoder decoder;
    std::vector<TerminalInput> out;
    std::int64_t now = 0;
    for (std::size_t start = 0; start < bytes.size(); start += piece, now += gapMs) {
        decoder.feed(bytes.substr(start, piece), now, out);
        if (std::optional<std::int64_t> expiry = decoder.expiryTime())
            fuzzing::require(*expiry >= now && *expiry <= now + InputDecoder::kEscapeTimeoutMs,
                             "a pending sequence expires within the timeout");
    }
    decoder.expire(now + InputDecoder::kEscapeTimeoutMs, out);
    fuzzing::require(!decoder.expiryTime().has_value(), "nothing is pending after the timeout");
    // The shortest item giving two inputs, a legacy mouse report, takes six bytes.
    fuzzing::require(out.size() <= bytes.size(), "no more inputs than bytes");
    for (const TerminalInput& input : out) {
        if (input.kind == TerminalInput::Kind::mouseMove)
            fuzzing::require(input.x >= 0 && input.y >= 0, "a pointer position is never negative");
        if (input.kind == TerminalInput::Kind::key && !input.key.extended)
            fuzzing::require(input.key.code != 0, "a typed character is never NUL");
        if (input.kind == TerminalInput::Kind::deviceAttributes)
            fuzzing::require((detectCapabilities({"", "xterm", input.parameters, std::nullopt, std::nullopt}).graphics ==
                              GraphicsProtocol::sixel) == saysSixel(input.parameters),
                             "sixel when a number of the reply is 4");
        if (input.kind == TerminalInput::Kind::mouseWheel)
            fuzzing::require(input.notches == 1 || input.notches == -1, "a wheel report is one notch");
        if (input.kind == TerminalInput::Kind::sixelGeometry) {
            PixelSize limit = detectCapabilities({"", "xterm", "4", input.parameters, std::nullopt}).sixelLimit;
            fuzzing::require(limit.width > 0 && limit.height > 0, "a sixel limit is never empty");
        }
    }
    return 0;
}
