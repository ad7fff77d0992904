#include "plotter/EchoDecoding.h"

#include <algorithm>

#include "machine/ItemReader.h"

namespace nimbra {

namespace {

// The usual item: latitude, longitude and level digits, nothing else.
constexpr std::size_t kPlainItemLength = 7;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number in characters first to first + count - 1 (0-based) that the item has.
int digitsValue(std::string_view item, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < std::min(item.size(), first + count); ++i) value = value * 10 + (item[i] - '0');
    return value;
}

EchoSample sampleOf(int latitudeTenths, int longitudeTenths, int level) {
    return {static_cast<float>(latitudeTenths) / 10.0f, static_cast<float>(longitudeTenths) / 10.0f + 50.0f,
            static_cast<float>(level)};
}

// True when the text starts with seven digits that end their field: an item the item
// reader would give as it stands, with nothing to drop and no quote.
bool startsWithPlainItem(std::string_view text) {
    if (text.size() < kPlainItemLength) return false;
    for (std::size_t i = 0; i < kPlainItemLength; ++i)
        if (!isDigit(text[i])) return false;
    if (text.size() == kPlainItemLength) return true;
    char after = text[kPlainItemLength];
    return after == ',' || after == '\r' || after == '\n';
}

EchoSample decodePlainItem(std::string_view item) {
    auto digit = [&](std::size_t i) { return item[i] - '0'; };
    return sampleOf(digit(0) * 100 + digit(1) * 10 + digit(2), digit(3) * 100 + digit(4) * 10 + digit(5), digit(6));
}

}  // namespace

bool isAllDigits(std::string_view item) { return std::all_of(item.begin(), item.end(), isDigit); }

EchoSample decodeEchoItem(std::string_view item) {
    return sampleOf(digitsValue(item, 0, 3), digitsValue(item, 3, 3), item.empty() ? 0 : item.back() - '0');
}

// Plain seven-digit items, nearly all of a file, are taken without the general item
// rules; they give the same item, so the same sample.
void readEchoItems(std::string_view text, EchoList& echoes) {
    ItemReader reader(text);
    while (!reader.atEnd()) {
        std::string_view rest = reader.rest();
        if (startsWithPlainItem(rest)) {
            echoes.samples.push_back(decodePlainItem(rest));
            reader.skipPlainItem(kPlainItemLength);
            continue;
        }
        std::string_view item = reader.next();
        if (isAllDigits(item)) echoes.samples.push_back(decodeEchoItem(item));
    }
    echoes.count = echoes.samples.size();
}

}  // namespace nimbra
