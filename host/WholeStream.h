#pragma once

#include <optional>
#include <string>

namespace nimbra {

// Every byte an open descriptor gives until its end, whatever it is (a file, a pipe, a
// terminal), going on after interruptions; nothing when reading fails, with errno set.
std::optional<std::string> readWholeStream(int descriptor);

}  // namespace nimbra
