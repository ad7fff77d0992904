// What a terminal sends: any bytes, arriving in pieces at any times, decode into keys,
// mouse events and replies. The first byte sets the size of the pieces, the second the
// milliseconds between them; the rest are the bytes.
#include "FuzzSupport.h"
#include "terminal/InputDecoder.h"

using namespace nimbra;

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
    }
    return 0;
}
