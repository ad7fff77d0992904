/*
 * Queues keys in arrival order, settling letter case on entry, so a later lock change leaves
 * waiting keys alone.
 */
#include "machine/Keyboard.h"

namespace nimbra {

namespace {
bool isLowerCaseLetter(std::uint8_t code) { return code >= 'a' && code <= 'z'; }
}  // namespace

void Keyboard::push(KeyEvent key) {
    // An extended key's scan code may fall within 97-122 without being a letter.
    if (!key.extended && (lockFlags_ & kCapsLock) && isLowerCaseLetter(key.code))
        key.code = static_cast<std::uint8_t>(key.code - 'a' + 'A');
    buffer_.push_back(key);
}

std::optional<KeyEvent> Keyboard::take() {
    if (buffer_.empty()) return std::nullopt;
    KeyEvent key = buffer_.front();
    buffer_.pop_front();
    return key;
}

}  // namespace nimbra
