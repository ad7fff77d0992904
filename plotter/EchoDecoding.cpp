#include "EchoDecoding.h"

#include <algorithm>

#include "ItemReader.h"

namespace nimbra {

namespace {

// The number in characters first to first + count - 1 (0-based) that the item has.
int digitsValue(std::string_view item, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < std::min(item.size(), first + count); ++i) value = value * 10 + (item[i] - '0');
    return value;
}

}  // namespace

bool isAllDigits(std::string_view item) {
    return std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
}

EchoSample decodeEchoItem(std::string_view item) {
    EchoSample sample;
    sample.latitude = static_cast<float>(digitsValue(item, 0, 3)) / 10.0f;
    sample.longitude = static_cast<float>(digitsValue(item, 3, 3)) / 10.0f + 50.0f;
    sample.level = item.empty() ? 0.0f : static_cast<float>(item.back() - '0');
    return sample;
}

void readEchoItems(std::string_view text, EchoList& echoes) {
    ItemReader reader(text);
    while (!reader.atEnd()) {
        std::string_view item = reader.next();
        if (isAllDigits(item)) echoes.samples.push_back(decodeEchoItem(item));
    }
    echoes.count = echoes.samples.size();
}

}  // namespace nimbra
