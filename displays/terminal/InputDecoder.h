#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Keyboard.h"
#include "machine/MouseDriver.h"

namespace nimbra {

// One thing decoded from what the terminal sends.
struct TerminalInput {
    enum class Kind { key, mouseMove, mouseButton, mouseWheel, deviceAttributes, sixelGeometry, kittyGraphics };
    Kind kind = Kind::key;
    KeyEvent key;
    int x = 0, y = 0;  // mouseMove: driver units
    MouseButton button = MouseButton::left;
    bool down = false;
    int notches = 0;  // mouseWheel: towards the person (down) positive, away negative
    // The reply's text: deviceAttributes between '?' and 'c', sixelGeometry between '?'
    // and 'S', kittyGraphics between 'G' and the string terminator.
    std::string parameters;

    friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

TerminalInput keyInput(KeyEvent key);
TerminalInput mouseMoveInput(int x, int y);
TerminalInput mouseButtonInput(MouseButton button, bool down);
TerminalInput mouseWheelInput(int notches);
TerminalInput replyInput(TerminalInput::Kind kind, std::string_view parameters);

// Decodes the bytes a terminal sends in raw mode into the old key codes, mouse events
// and replies. Bytes and the time they arrived are passed in, so nothing here reads a
// clock or a terminal. An Escape that no further byte follows within kEscapeTimeoutMs
// is the Escape key; an escape sequence that is not known is dropped whole; a typed
// character comes as its code page 437 code or not at all.
class InputDecoder {
public:
    static constexpr std::int64_t kEscapeTimeoutMs = 50;

    // Decodes `bytes` that arrived at `nowMs`, appending what is complete to `out`.
    // A sequence still incomplete is kept for the next bytes.
    void feed(std::string_view bytes, std::int64_t nowMs, std::vector<TerminalInput>& out);
    // No byte has arrived up to `nowMs`: a sequence left incomplete for the timeout ends
    // (a lone Escape as the Escape key, anything longer dropped).
    void expire(std::int64_t nowMs, std::vector<TerminalInput>& out);
    // When the incomplete sequence will expire; no value when nothing is waiting.
    std::optional<std::int64_t> expiryTime() const;

private:
    std::string pending_;
    std::int64_t pendingSinceMs_ = 0;
    std::optional<MouseButton> legacyButtonDown_;  // for reports without SGR encoding
};

}  // namespace nimbra
