/*
 * Checks the two ways a key reaches the program from SDL: keyForKeyDown turns a key press into a
 * key event, and keysForText turns typed UTF-8 text into code page 437 keys. The two must not
 * overlap: a key that types text gives no value from its press, since its text arrives separately.
 * Each test walks a table of cases and names the case in its failure message.
 */
#include <gtest/gtest.h>

#include "displays/window/KeyMapping.h"

namespace nimbra {
namespace {

// An absent expected value means that the key press must be ignored.
struct KeyDownCase {
    const char* name;
    SDL_Scancode scancode;
    std::uint16_t modifiers;
    std::optional<KeyEvent> expected;
};

TEST(KeyForKeyDown, KeysThatTypeNoText) {
    // Extended keys carry the PC keyboard's scan codes, so F1 to F10 run from 59 to 68. Num Lock
    // changes only the keypad: keypad 8 is Up (72) without it and nothing with it, while the
    // separate Up key gives 72 either way. Shift turns Tab from ordinary 9 into extended 15.
    const KeyDownCase cases[] = {
        {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, ordinaryKey(13)},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, ordinaryKey(13)},
        {"Escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, ordinaryKey(27)},
        {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, ordinaryKey(8)},
        {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, ordinaryKey(9)},
        {"Shift-Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, extendedKey(15)},
        {"F1", SDL_SCANCODE_F1, KMOD_NONE, extendedKey(59)},
        {"F5", SDL_SCANCODE_F5, KMOD_NONE, extendedKey(63)},
        {"F10", SDL_SCANCODE_F10, KMOD_NONE, extendedKey(68)},
        {"Home", SDL_SCANCODE_HOME, KMOD_NONE, extendedKey(71)},
        {"Up", SDL_SCANCODE_UP, KMOD_NONE, extendedKey(72)},
        {"Page Up", SDL_SCANCODE_PAGEUP, KMOD_NONE, extendedKey(73)},
        {"Left", SDL_SCANCODE_LEFT, KMOD_NONE, extendedKey(75)},
        {"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, extendedKey(77)},
        {"End", SDL_SCANCODE_END, KMOD_NONE, extendedKey(79)},
        {"Down", SDL_SCANCODE_DOWN, KMOD_NONE, extendedKey(80)},
        {"Page Down", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, extendedKey(81)},
        {"Insert", SDL_SCANCODE_INSERT, KMOD_NONE, extendedKey(82)},
        {"Delete", SDL_SCANCODE_DELETE, KMOD_NONE, extendedKey(83)},
        {"Up with Num Lock on", SDL_SCANCODE_UP, KMOD_NUM, extendedKey(72)},
        {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, KMOD_NONE, extendedKey(72)},
        {"keypad 3, Num Lock off", SDL_SCANCODE_KP_3, KMOD_NONE, extendedKey(81)},
        {"keypad point, Num Lock off", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, extendedKey(83)},
        // Printable keys type text; their key presses give nothing, or they would count twice.
        {"keypad 8, Num Lock on", SDL_SCANCODE_KP_8, KMOD_NUM, std::nullopt},
        {"letter a", SDL_SCANCODE_A, KMOD_NONE, std::nullopt},
        {"shifted 1", SDL_SCANCODE_1, KMOD_LSHIFT, std::nullopt},
        {"space", SDL_SCANCODE_SPACE, KMOD_NONE, std::nullopt},
        {"Shift alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {"F11", SDL_SCANCODE_F11, KMOD_NONE, std::nullopt},
    };
    for (const KeyDownCase& c : cases) {
        std::optional<KeyEvent> key = keyForKeyDown(c.scancode, c.modifiers);
        // Ends the test on a mismatch, so that c.expected is read below only when it has a value.
        ASSERT_EQ(key.has_value(), c.expected.has_value()) << c.name;
        if (key) {
            // The code alone is ambiguous: 75 is the letter K as an ordinary key and Left as an
            // extended one.
            EXPECT_EQ(key->code, c.expected->code) << c.name;
            EXPECT_EQ(key->extended, c.expected->extended) << c.name;
        }
    }
}

// One code for each key expected, in typing order; an empty list means the text types nothing.
struct TextCase {
    const char* utf8;
    std::vector<std::uint8_t> expectedCodes;
};

TEST(KeysForText, TypedTextInCodePage437) {
    // Text without a code is dropped by itself and its neighbours stay: "a", euro, "b" gives 97
    // and 98. A bad byte is skipped in the same way. Some literals are split, as in "\xAC" "b",
    // because a hex escape would otherwise take the following letter as another digit.
    const TextCase cases[] = {
        {"a", {97}},
        {"Z9 ", {90, 57, 32}},
        {"\xC3\xA9", {130}},             // e acute
        {"\xC3\xBC\xC3\xB1", {129, 164}},  // u diaeresis, n tilde
        {"\xC2\xB0", {248}},             // degree sign
        {"\xE2\x82\xAC", {}},            // the euro sign has no code: dropped
        {"a\xE2\x82\xAC" "b", {97, 98}},
        {"\xE2\x99\xAA", {}},            // a note is the picture of 13 and must not type Enter
        {"\xE2\x8C\x82", {}},            // the house is the picture of 127
        {"\xF0\x9F\x98\x80", {}},        // a four-byte character without a code
        {"\xC3", {}},                    // cut short
        {"\xFF" "a", {97}},              // a byte that starts nothing
    };
    for (const TextCase& c : cases) {
        std::vector<std::uint8_t> codes;
        for (KeyEvent key : keysForText(c.utf8)) {
            // Typed text must never come out as an extended key, even where the numbers are the
            // same.
            EXPECT_FALSE(key.extended) << c.utf8;
            codes.push_back(key.code);
        }
        EXPECT_EQ(codes, c.expectedCodes) << "text \"" << c.utf8 << "\"";
    }
}

}  // namespace
}  // namespace nimbra
