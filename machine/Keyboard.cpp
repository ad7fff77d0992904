#include "machine/Keyboard.h"

namespace nimbra {

namespace {
bool isLetter(std::uint8_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }
}  // namespace

void Keyboard::push(KeyEvent key) {
    if (!key.extended && (lockFlags_ & kCapsLock) && isLetter(key.code)) key.code ^= 0x20;
    buffer_.push_back(key);
}

std::optional<KeyEvent> Keyboard::take() {
    if (buffer_.empty()) return std::nullopt;
    KeyEvent key = buffer_.front();
    buffer_.pop_front();
    return key;
}

}  // namespace nimbra
