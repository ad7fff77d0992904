/*
 * Packs three bytes at a time into a 24-bit group and writes it as four 6-bit digits, padding a
 * shorter last group.
 */
#include "displays/terminal/Base64.h"

#include <algorithm>

namespace nimbra {

std::string base64Of(std::span<const unsigned char> bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        unsigned group = unsigned{bytes[at]} << 16;
        if (count > 1) group |= unsigned{bytes[at + 1]} << 8;
        if (count > 2) group |= bytes[at + 2];
        // A group of `count` bytes fills count + 1 digits: the single byte 0x4D gives digits 19
        // and 16, so "TQ==".
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += digit <= count ? kAlphabet[(group >> (18 - 6 * digit)) & 63] : '=';
    }
    return text;
}

}  // namespace nimbra
