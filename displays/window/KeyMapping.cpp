/*
 * Turns SDL's keyboard events into the machine's key codes by two separate paths. A key press goes
 * to keyForKeyDown, which searches fixed tables of scancodes and gives no value for a key they
 * lack. Typed text goes to keysForText, which decodes the UTF-8 one character at a time, converts
 * each to code page 437 and keeps the printable ones. Nothing is remembered between calls, so the
 * result depends on the arguments alone.
 */
#include "displays/window/KeyMapping.h"

#include <array>

#include "machine/Cp437.h"

namespace nimbra {

namespace {

// Shift+Tab gives this as an extended key, while plain Tab is an ordinary one.
constexpr std::uint8_t kBackTabScanCode = 15;
constexpr int kFirstPrintable = 32;
// Lies above kFirstPrintable, so the lower limit alone would let it through; keysForText has to
// exclude it separately.
constexpr int kDeleteCode = 127;

struct KeyDownEntry {
    SDL_Scancode scancode;
    KeyEvent key;
};

// Each scancode stands here once, so the order of the entries does not matter. The function keys
// count up from Key::kF1 (F10 is kF1 + 9), which relies on their codes being consecutive.
constexpr std::array kKeyDownTable{
    KeyDownEntry{SDL_SCANCODE_RETURN, ordinaryKey(Key::kEnter)},
    KeyDownEntry{SDL_SCANCODE_KP_ENTER, ordinaryKey(Key::kEnter)},
    KeyDownEntry{SDL_SCANCODE_ESCAPE, ordinaryKey(Key::kEscape)},
    KeyDownEntry{SDL_SCANCODE_BACKSPACE, ordinaryKey(Key::kBackspace)},
    KeyDownEntry{SDL_SCANCODE_TAB, ordinaryKey(Key::kTab)},
    KeyDownEntry{SDL_SCANCODE_F1, extendedKey(Key::kF1)},
    KeyDownEntry{SDL_SCANCODE_F2, extendedKey(Key::kF1 + 1)},
    KeyDownEntry{SDL_SCANCODE_F3, extendedKey(Key::kF1 + 2)},
    KeyDownEntry{SDL_SCANCODE_F4, extendedKey(Key::kF1 + 3)},
    KeyDownEntry{SDL_SCANCODE_F5, extendedKey(Key::kF1 + 4)},
    KeyDownEntry{SDL_SCANCODE_F6, extendedKey(Key::kF1 + 5)},
    KeyDownEntry{SDL_SCANCODE_F7, extendedKey(Key::kF1 + 6)},
    KeyDownEntry{SDL_SCANCODE_F8, extendedKey(Key::kF1 + 7)},
    KeyDownEntry{SDL_SCANCODE_F9, extendedKey(Key::kF1 + 8)},
    KeyDownEntry{SDL_SCANCODE_F10, extendedKey(Key::kF1 + 9)},
    KeyDownEntry{SDL_SCANCODE_HOME, extendedKey(Key::kHome)},
    KeyDownEntry{SDL_SCANCODE_UP, extendedKey(Key::kUp)},
    KeyDownEntry{SDL_SCANCODE_PAGEUP, extendedKey(Key::kPageUp)},
    KeyDownEntry{SDL_SCANCODE_LEFT, extendedKey(Key::kLeft)},
    KeyDownEntry{SDL_SCANCODE_RIGHT, extendedKey(Key::kRight)},
    KeyDownEntry{SDL_SCANCODE_END, extendedKey(Key::kEnd)},
    KeyDownEntry{SDL_SCANCODE_DOWN, extendedKey(Key::kDown)},
    KeyDownEntry{SDL_SCANCODE_PAGEDOWN, extendedKey(Key::kPageDown)},
    KeyDownEntry{SDL_SCANCODE_INSERT, extendedKey(Key::kInsert)},
    KeyDownEntry{SDL_SCANCODE_DELETE, extendedKey(Key::kDelete)},
};

// The keypad with Num Lock off moves the cursor; with it on, its digits arrive as text.
constexpr std::array kKeypadTable{
    KeyDownEntry{SDL_SCANCODE_KP_7, extendedKey(Key::kHome)},
    KeyDownEntry{SDL_SCANCODE_KP_8, extendedKey(Key::kUp)},
    KeyDownEntry{SDL_SCANCODE_KP_9, extendedKey(Key::kPageUp)},
    KeyDownEntry{SDL_SCANCODE_KP_4, extendedKey(Key::kLeft)},
    KeyDownEntry{SDL_SCANCODE_KP_6, extendedKey(Key::kRight)},
    KeyDownEntry{SDL_SCANCODE_KP_1, extendedKey(Key::kEnd)},
    KeyDownEntry{SDL_SCANCODE_KP_2, extendedKey(Key::kDown)},
    KeyDownEntry{SDL_SCANCODE_KP_3, extendedKey(Key::kPageDown)},
    KeyDownEntry{SDL_SCANCODE_KP_0, extendedKey(Key::kInsert)},
    KeyDownEntry{SDL_SCANCODE_KP_PERIOD, extendedKey(Key::kDelete)},
};

// A template because the two tables differ in length and so are different std::array types.
template <typename Table>
std::optional<KeyEvent> lookUp(const Table& table, SDL_Scancode scancode) {
    for (const KeyDownEntry& entry : table)
        if (entry.scancode == scancode) return entry.key;
    return std::nullopt;
}

// Decodes one UTF-8 character at `at`, moving past it; no value for a malformed one.
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& at) {
    // The lead byte is consumed before anything can fail, so a malformed one still moves `at` on
    // and the loop in keysForText ends. The caller must pass an `at` inside the text.
    auto lead = static_cast<unsigned char>(text[at++]);
    int following = 0;
    char32_t character = 0;
    if (lead < 0x80) return lead;
    // The high bits of the lead byte tell how many bytes follow; its low bits are the top of the
    // character. For the bytes C3 A9, 0xC3 & 0x1F is 3 and 0xA9 & 0x3F is 0x29, so the result is
    // (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        following = 1;
        character = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        following = 2;
        character = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        following = 3;
        character = lead & 0x07;
    } else {
        // A continuation byte without a lead (0x80 to 0xBF), or a byte from 0xF8 up.
        return std::nullopt;
    }
    for (int i = 0; i < following; ++i) {
        if (at >= text.size()) return std::nullopt;
        auto next = static_cast<unsigned char>(text[at]);
        // The byte that breaks the sequence is not consumed, so the next call reads it as a lead:
        // 0xC3 followed by 'A' loses the 0xC3 but still types the 'A'.
        if ((next & 0xC0) != 0x80) return std::nullopt;
        character = (character << 6) | (next & 0x3F);
        ++at;
    }
    return character;
}

}  // namespace

std::optional<KeyEvent> keyForKeyDown(SDL_Scancode scancode, std::uint16_t modifiers) {
    // Tested before the tables, because kKeyDownTable would give plain Tab whatever the modifiers
    // are.
    if (scancode == SDL_SCANCODE_TAB && (modifiers & KMOD_SHIFT)) return extendedKey(kBackTabScanCode);
    // With Num Lock on, the keypad digits are in neither table searched and give no value; the
    // keypad's Enter is in the main table and works in both states.
    if (!(modifiers & KMOD_NUM))
        if (std::optional<KeyEvent> key = lookUp(kKeypadTable, scancode)) return key;
    return lookUp(kKeyDownTable, scancode);
}

std::vector<KeyEvent> keysForText(std::string_view utf8) {
    std::vector<KeyEvent> keys;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::optional<char32_t> character = nextCharacter(utf8, at);
        if (!character) continue;
        // The pictures of the control codes (a note for 13, a circle for 9) would type
        // Enter or Tab; only printable codes are typed.
        int code = unicodeToCp437(*character);
        if (code >= kFirstPrintable && code != kDeleteCode) keys.push_back(ordinaryKey(static_cast<std::uint8_t>(code)));
    }
    return keys;
}

}  // namespace nimbra
