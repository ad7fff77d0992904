#pragma once

#include "host/CommandLine.h"

namespace nimbra {

// zepho --watch=DIR --render=OUT/ [--view=N] [--loop=K] [--aspect=4:3] [--scale=N]: a
// run without screens that keeps OUT current with the newest data file of DIR. It
// starts with the K newest files there (9 unless told) and then, whenever a newer data
// file lands in DIR (moved in, or written and closed), draws it as --render would and
// writes latest.png, loop.gif (the last K pictures), index.html and latest.json into
// OUT, each replaced whole. A burst of files is drawn once, for the newest; a file that
// goes or cannot be read is reported on standard error and skipped. An ending signal
// (SIGINT, SIGTERM, ...) ends it with status 0 once the file in progress is written.
// Status 1, with a line on standard error, when ZEPHO.PRM or DIR is missing, OUT cannot
// be made, or DIR goes while it is watched.
int watchAndRender(const CommandLine& commandLine);

}  // namespace nimbra
