#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "plotter/EchoList.h"

namespace nimbra {

// True when every character of the item is a decimal digit; an empty item passes.
bool isAllDigits(std::string_view item);

// The numbers an all-digit item is decoded from: characters 1-3, the latitude in tenths
// of a degree; 4-6, the longitude west in tenths beyond 50 degrees; the last, the level.
// Missing characters count as 0. Every sample is made from these, so its coordinates are
// one of a thousand values each.
struct EchoDigits {
    std::uint16_t latitudeTenths = 0;
    std::uint16_t longitudeTenths = 0;
    std::uint8_t level = 0;
};

EchoDigits digitsOfItem(std::string_view item);
EchoSample sampleOf(EchoDigits digits);
// sampleOf(digitsOfItem(item)).
EchoSample decodeEchoItem(std::string_view item);

// Whether a text is the whole rest of a file or a piece that more text follows.
enum class TextEnd { continues, ends };

// How far a call of readEchoDigits got: the bytes of the text it used, and the items it stored.
struct ItemsRead {
    std::size_t bytes = 0;
    std::size_t items = 0;
};

// Reads the items of `text` in order by the item rules and stores the digits of each
// all-digit one in `out`, until `out` is full or the text is used up. A text that
// continues might lengthen an item that reaches its end, so such an item is left
// unread: the next call starts where this one stopped, with the text that follows.
ItemsRead readEchoDigits(std::string_view text, TextEnd end, std::span<EchoDigits> out);

// Appends the sample of every all-digit item of `text` to `echoes`, whose rows the
// caller has reserved for the size of the text, and sets its count.
void readEchoItems(std::string_view text, EchoList& echoes);

}  // namespace nimbra
