/*
 * Decodes a whole memory-mapped file in one pass into a block of samples on the heap. The scan
 * cuts out one item at a time, tests its characters as it goes, and picks the fields out by their
 * position. The mapping is dropped before the return, so the samples hold copies and never point
 * into the file.
 */
#include "benchmarks/LeanParser.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

/* Stops at the item's end, so a short item gives a smaller number and no read past it: "12" from 0
   gives 12, from 3 gives 0. */
static int digitsValue(const char* item, size_t length, size_t first, size_t count) {
    int value = 0;
    for (size_t i = first; i < first + count && i < length; ++i) value = value * 10 + (item[i] - '0');
    return value;
}

struct LeanSample* leanParseFile(const char* path, size_t* count) {
    int descriptor = open(path, O_RDONLY);
    if (descriptor < 0) return NULL;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_size == 0) {
        close(descriptor);
        return NULL;
    }
    size_t size = (size_t)status.st_size;
    const char* text = mmap(NULL, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    close(descriptor);
    if (text == MAP_FAILED) return NULL;
    /* An item takes at least one byte, since an empty one is stored only at a comma, so the rows
       cannot run out. */
    struct LeanSample* samples = malloc((size + 3) * sizeof *samples);
    size_t stored = 0;
    const char* end = text + size;
    const char* p = text;
    while (samples != NULL && p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
        if (p == end) break;
        const char* item = p;
        int allDigits = 1;
        while (p < end && *p != ',' && *p != '\r' && *p != '\n') {
            if ((unsigned)(*p - '0') > 9) allDigits = 0;
            ++p;
        }
        size_t length = (size_t)(p - item);
        if (allDigits) {
            /* "3803452" gives latitude 380 / 10 = 38.0, longitude 345 / 10 + 50 = 84.5 and level
               2. */
            samples[stored].latitude = (float)digitsValue(item, length, 0, 3) / 10.0f;
            samples[stored].longitude = (float)digitsValue(item, length, 3, 3) / 10.0f + 50.0f;
            samples[stored].level = length == 0 ? 0.0f : (float)(item[length - 1] - '0');
            ++stored;
        }
        if (p < end && *p == ',') ++p;
    }
    munmap((void*)text, size);
    *count = stored;
    return samples;
}
