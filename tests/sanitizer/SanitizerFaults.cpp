// One fault of each kind the sanitizer suite must report, for scripts/sanitize.sh to
// prove on itself, before it runs the suite, that every report reaches its report files
// whatever the process's exit status. Usage: sanitizer_faults KIND [MODULE]
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Values the compiler cannot know, so that no fault is folded away at build time.
volatile int gOne = 1;
volatile double gHuge = 1e10;

int overReadOneByte() {
    std::size_t size = 7 + static_cast<std::size_t>(gOne);
    char* bytes = static_cast<char*>(std::malloc(size));
    std::memset(bytes, '1', size);
    int last = bytes[size - 1 + static_cast<std::size_t>(gOne)];
    std::free(bytes);
    return last;
}

int leak() {
    char* kept = static_cast<char*>(std::malloc(64));
    std::memset(kept, gOne, 64);
    kept = nullptr;
    return 0;
}

int overflowSignedly() { return 1999999999 * (8 * gOne); }

int convertOutOfRange() { return static_cast<int>(gHuge); }

// The same overflow in a module loaded at run time, as the window module is.
int overflowInModule(const char* path) {
    void* module = dlopen(path, RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "sanitizer_faults: %s\n", dlerror());
        return 3;
    }
    auto overflow = reinterpret_cast<int (*)(int)>(dlsym(module, "sanitizerFaultOverflow"));
    return overflow ? overflow(1999999999 * gOne) : 3;
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view kind = argc > 1 ? argv[1] : "";
    int result = 0;
    if (kind == "over-read") result = overReadOneByte();
    else if (kind == "leak") result = leak();
    else if (kind == "signed-overflow") result = overflowSignedly();
    else if (kind == "float-cast-overflow") result = convertOutOfRange();
    else if (kind == "module-overflow" && argc > 2) result = overflowInModule(argv[2]);
    else {
        std::fprintf(stderr, "usage: sanitizer_faults over-read|leak|signed-overflow|float-cast-overflow|module-overflow MODULE\n");
        return 2;
    }
    // A fault that slipped through ends the process with status 0, as a program whose
    // report went astray would.
    std::printf("%d\n", result);
    return 0;
}
