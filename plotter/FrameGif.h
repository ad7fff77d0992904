#pragma once

#include <array>
#include <string_view>

#include "host/CommandLine.h"

namespace nimbra {

// The values --first and --last take: a frame number 0 to 9.
inline constexpr std::array<std::string_view, 10> kFrameNumbers{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// zepho --gif=OUT.gif [--first=N] [--last=M]: the saved frames of the working directory
// from N to M (1 to 9 unless told), in that direction and skipping missing numbers as
// the replay does, as an animated GIF that loops for ever. Each frame stays for the
// replay delay of "ZEPHO.PRM", the last three times as long. The file is written under
// a temporary name and renamed into place. Exit status 0 when written; 1, with a line
// on standard error and no file, when there is no parameter file or no saved frame in
// the range or the file cannot be written; 2 for a malformed command line.
int writeFrameGif(const ProgramDescription& program, const CommandLine& commandLine);

}  // namespace nimbra
