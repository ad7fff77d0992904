#pragma once

#include <filesystem>
#include <string>

namespace nimbra {

// The directory of the running program, where the package's other programs are too.
std::string runningProgramDirectory();

// The sample working directory that comes with the programs: share/nimbra/sample of the
// installation the program belongs to. The build tree has the same layout, so a built
// program finds the repository's sample directory there.
std::filesystem::path packagedSampleDirectory();

// The user's own copy of the sample directory: $NIMBRA_WORK, otherwise nimbra/sample in
// $XDG_DATA_HOME (when it is an absolute path) or ~/.local/share. Empty, with the reason,
// when none of these is set.
std::filesystem::path userSampleCopy(std::string& error);

// Makes the user's copy from the packaged sample directory when it does not exist yet or
// is an empty directory (whole or not at all: copied under a hidden name, then renamed),
// and makes it the working directory. `made` tells whether it was made now. False, with
// the reason, when it cannot be made or entered, or when a directory of other files
// (without "ZEPHO.PRM") stands in its place.
bool enterUserSampleCopy(std::filesystem::path& copy, bool& made, std::string& error);

}  // namespace nimbra
