#pragma once

/* The yardstick for loading: a lean C reader of /L data that knows only what the
   usual files need (items up to a comma or a line end, kept when all digits) and
   decodes them into the same samples the plotter stores. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct LeanSample {
    float latitude, longitude, level;
};

/* The samples of the file at `path`, in a block of (file size + 3) rows the caller
   frees; `count` gets their number. Null when the file cannot be mapped. */
struct LeanSample* leanParseFile(const char* path, size_t* count);

#ifdef __cplusplus
}
#endif
