#pragma once

#include "Machine.h"

namespace nimbra {

inline constexpr const char* kDataFileName = "ZEPHO.DAT";
inline constexpr const char* kDataBackUpName = "ZEPHODAT.OLD";
inline constexpr const char* kParameterBackUpName = "ZEPHOPRM.OLD";

// Keeps the old files before the dialogue begins: "ZEPHO.DAT" is renamed to
// "ZEPHODAT.OLD" (an existing "ZEPHODAT.OLD" is left alone, and "ZEPHO.DAT" with it),
// and "ZEPHO.PRM" is copied over "ZEPHOPRM.OLD". The screen is cleared after each step.
// A back-up that cannot be made does not stop the program.
void backUpOldFiles(Machine& machine);

}  // namespace nimbra
