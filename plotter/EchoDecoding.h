#pragma once

#include <string_view>

#include "plotter/EchoList.h"

namespace nimbra {

// True when every character of the item is a decimal digit; an empty item passes.
bool isAllDigits(std::string_view item);

// An all-digit item by position: characters 1-3 the latitude in tenths of a degree,
// 4-6 the longitude west in tenths beyond 50 degrees, the last the level. Missing
// characters count as 0.
EchoSample decodeEchoItem(std::string_view item);

// Appends every all-digit item of `text` to `echoes`, whose rows the caller has reserved
// for the size of the text, and sets its count.
void readEchoItems(std::string_view text, EchoList& echoes);

}  // namespace nimbra
