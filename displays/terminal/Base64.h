#pragma once

#include <span>
#include <string>

namespace nimbra {

// The bytes in base64 (the standard alphabet, padded with '=').
std::string base64Of(std::span<const unsigned char> bytes);

}  // namespace nimbra
