#include "plotter/EchoDecoding.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/ItemReader.h"

namespace nimbra {

namespace {

// The usual item: latitude, longitude and level digits, nothing else.
constexpr std::size_t kPlainItemLength = 7;
// The bytes a field of the usual kind is looked at in: seven digits, CR LF or a comma,
// and the byte that starts the next item.
constexpr std::size_t kUsualFieldWindow = 10;
constexpr std::size_t kDigitsBatch = 4096;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number in characters first to first + count - 1 (0-based) that the item has.
int digitsValue(std::string_view item, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < std::min(item.size(), first + count); ++i) value = value * 10 + (item[i] - '0');
    return value;
}

// True when the first seven of the eight bytes at `p` are digits: each is 0x30-0x39,
// so its high half is 3 and adding 6 keeps it so. The eight bytes are one load.
bool startsWithSevenDigits(const char* p, std::uint64_t& word) {
    std::memcpy(&word, p, sizeof word);
    constexpr std::uint64_t kHighHalves = 0x00F0F0F0F0F0F0F0ull, kDigitHighHalves = 0x0030303030303030ull;
    constexpr std::uint64_t kSixes = 0x0006060606060606ull;
    return (word & kHighHalves) == kDigitHighHalves && ((word + kSixes) & kHighHalves) == kDigitHighHalves;
}

// Reads fields of the usual kind, one after another from `position`: seven digits
// ended by CR LF or a comma, the next item starting right after. Each is looked at in
// ten bytes, so it goes on while ten are left and `out` has room, and stops at the
// first field of any other kind. The position after the last field read.
std::size_t readUsualFields(std::string_view text, std::size_t position, std::span<EchoDigits> out,
                            std::size_t& stored) {
    const char* p = text.data();
    std::size_t count = stored;
    while (text.size() - position >= kUsualFieldWindow && count < out.size()) {
        std::uint64_t word;
        if (!startsWithSevenDigits(p + position, word)) break;
        char after = static_cast<char>(word >> 56);
        std::size_t length = 0;
        if (after == '\r' && p[position + kPlainItemLength + 1] == '\n') length = kPlainItemLength + 2;
        if (after == ',') length = kPlainItemLength + 1;
        if (length == 0 || isItemSeparator(p[position + length])) break;
        std::uint64_t digits = word - 0x0030303030303030ull;
        auto digit = [&](int i) { return static_cast<unsigned>((digits >> (8 * i)) & 0xFF); };
        out[count++] = {static_cast<std::uint16_t>(digit(0) * 100 + digit(1) * 10 + digit(2)),
                        static_cast<std::uint16_t>(digit(3) * 100 + digit(4) * 10 + digit(5)),
                        static_cast<std::uint8_t>(digit(6))};
        position += length;
    }
    stored = count;
    return position;
}

std::size_t skipSeparators(std::string_view text, std::size_t position) {
    while (position < text.size() && isItemSeparator(text[position])) ++position;
    return position;
}

}  // namespace

bool isAllDigits(std::string_view item) { return std::all_of(item.begin(), item.end(), isDigit); }

EchoDigits digitsOfItem(std::string_view item) {
    return {static_cast<std::uint16_t>(digitsValue(item, 0, 3)), static_cast<std::uint16_t>(digitsValue(item, 3, 3)),
            static_cast<std::uint8_t>(item.empty() ? 0 : item.back() - '0')};
}

EchoSample sampleOf(EchoDigits digits) {
    return {static_cast<float>(digits.latitudeTenths) / 10.0f, static_cast<float>(digits.longitudeTenths) / 10.0f + 50.0f,
            static_cast<float>(digits.level)};
}

EchoSample decodeEchoItem(std::string_view item) { return sampleOf(digitsOfItem(item)); }

// Plain seven-digit items in their usual fields, nearly all of a file, are taken without
// the general item rules; they give the same item, so the same digits. Everything else
// goes through the item reader.
ItemsRead readEchoDigits(std::string_view text, TextEnd end, std::span<EchoDigits> out) {
    std::size_t position = skipSeparators(text, 0), stored = 0;
    while (position < text.size() && stored < out.size()) {
        // Fields of the usual kind, each followed by the next item: nothing that the end
        // of the text could change.
        position = readUsualFields(text, position, out, stored);
        if (position == text.size() || stored == out.size()) break;
        std::size_t start = position;
        ItemReader reader(text.substr(position));
        std::string_view item = reader.next();
        bool taken = isAllDigits(item);
        if (taken) out[stored] = digitsOfItem(item);
        position = text.size() - reader.rest().size();
        // Every choice the reader made about this item looked only at bytes before the
        // next item's start; one that reached the end of a text that goes on may change.
        if (position == text.size() && end == TextEnd::continues) return {start, stored};
        if (taken) ++stored;
    }
    return {position, stored};
}

void readEchoItems(std::string_view text, EchoList& echoes) {
    std::array<EchoDigits, kDigitsBatch> batch;
    while (!text.empty()) {
        ItemsRead read = readEchoDigits(text, TextEnd::ends, batch);
        for (std::size_t i = 0; i < read.items; ++i) echoes.samples.push_back(sampleOf(batch[i]));
        text.remove_prefix(read.bytes);
        if (read.bytes == 0) break;
    }
    echoes.count = echoes.samples.size();
}

}  // namespace nimbra
