#pragma once

#include <string_view>

#include "ProgramState.h"

namespace nimbra {

// True when the file exists; otherwise shows the missing-file screen, waits for a key
// or click and returns false.
bool ensureFilePresent(ProgramState& state, std::string_view name);

// The missing-file screen itself, with the hints for the files a new user most often lacks.
void showErrorScreen(ProgramState& state, std::string_view name);

}  // namespace nimbra
