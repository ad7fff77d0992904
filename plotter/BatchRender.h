#pragma once

#include <string_view>

#include "host/CommandLine.h"

namespace nimbra {

// The values --view takes: 0 the full view, 1-4 the magnified ones.
bool isViewNumber(std::string_view text);

// zepho --render=OUT.png [--view=N] DATAFILE: draws view N of DATAFILE with the
// parameters of the working directory, as the program shows view N of the file (the
// full view as its first plot, with the captions) but without the options prompt, and
// writes it as a PNG. Exit status 0 when written; 1,
// with one line on standard error and no file, when "ZEPHO.PRM" or the data file is
// missing or unusable or the picture cannot be written; 2 when the command line does
// not name one data file.
//
// zepho --render=DIR/ [--view=N] FILE...: the same picture of every file, into
// DIR/NAME.png (NAME the file's name without directory and extension, "-vN" added for
// a magnified view), drawn in parallel, one worker per core. A file that cannot be drawn
// is reported and the others are still drawn; status 1 when any failed. On a terminal,
// standard error shows a progress line.
//
// --aspect=4:3 and --scale=N give the pictures that shape (`PictureShape`); with
// --watch=DIR the pictures are those of a watch (`watchAndRender`).
int renderToPng(const ProgramDescription& program, const CommandLine& commandLine);

}  // namespace nimbra
