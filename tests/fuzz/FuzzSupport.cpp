#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace nimbra::fuzzing {

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

testing::HeadlessMachine& fuzzMachine() {
    static testing::HeadlessMachine machine;
    return machine;
}

void writeInput(std::string_view name, std::string_view bytes) { fuzzMachine().directory().write(name, bytes); }

}  // namespace nimbra::fuzzing
