#pragma once

#include <string>
#include <vector>

#include "machine/Machine.h"
#include "setup/SetupState.h"

namespace nimbra {

inline constexpr const char* kDataFileName = "ZEPHO.DAT";
inline constexpr const char* kDataBackUpName = "ZEPHODAT.OLD";
inline constexpr const char* kParameterBackUpName = "ZEPHOPRM.OLD";

// Keeps the old files before the dialogue begins: "ZEPHO.DAT" is renamed to
// "ZEPHODAT.OLD" (an existing "ZEPHODAT.OLD" is left alone, and "ZEPHO.DAT" with it),
// and "ZEPHO.PRM" is copied over "ZEPHOPRM.OLD". The screen is cleared after each step.
// A back-up that cannot be made does not stop the program: the result says, a line
// each, which could not be made and why.
std::vector<std::string> backUpOldFiles(Machine& machine);

// A notice for each back-up that could not be made, each waiting for a key or click.
void reportBackUpFailures(SetupState& state, const std::vector<std::string>& failures);

// Removes the temporaries that an earlier run, ended before it could finish a write,
// left beside "ZEPHO.PRM" and "ZEPHOPRM.OLD".
void removeLeftoverTemporaries(Machine& machine);

}  // namespace nimbra
