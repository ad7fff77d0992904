#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace nimbra {

// A key as the old keyboard buffer held it: an ordinary key by its character code
// (code page 437), an extended key by its scan code.
struct KeyEvent {
    std::uint8_t code = 0;
    bool extended = false;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

namespace Key {
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
// Scan codes of extended keys.
inline constexpr std::uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
}  // namespace Key

inline constexpr KeyEvent ordinaryKey(std::uint8_t code) { return {code, false}; }
inline constexpr KeyEvent extendedKey(std::uint8_t scanCode) { return {scanCode, true}; }

// Bits of the keyboard lock flag byte.
inline constexpr std::uint8_t kScrollLock = 0x10;
inline constexpr std::uint8_t kNumLock = 0x20;
inline constexpr std::uint8_t kCapsLock = 0x40;
inline constexpr std::uint8_t kInsertLock = 0x80;

// The keyboard buffer and the lock flag byte. The programs switch the emulated Caps
// Lock on so that letters come in upper case; no lamp shows that lock, and the user's
// own keyboard has already given each letter its case, so while it is on every letter
// arrives in upper case, whatever Shift or the user's Caps Lock did.
class Keyboard {
public:
    void push(KeyEvent key);
    bool empty() const { return buffer_.empty(); }
    std::optional<KeyEvent> take();
    void clear() { buffer_.clear(); }

    std::uint8_t lockFlags() const { return lockFlags_; }
    void setLockFlags(std::uint8_t flags) { lockFlags_ = flags; }

private:
    std::deque<KeyEvent> buffer_;
    std::uint8_t lockFlags_ = 0;
};

}  // namespace nimbra
