#include "host/ProgramMessages.h"

#include <iostream>

namespace nimbra {

namespace {

// One name for the whole process, as argv[0] is: set by main before the run begins.
std::string& nameInUse() {
    static std::string name = "nimbra";
    return name;
}

}  // namespace

void setProgramName(std::string_view name) { nameInUse() = name; }

const std::string& programName() { return nameInUse(); }

void reportProblem(std::string_view message) { std::cerr << nameInUse() << ": " << message << "\n" << std::flush; }

std::string withSystemReason(std::string_view what, int error) {
    return withSystemReason(what, std::error_code(error, std::generic_category()));
}

std::string withSystemReason(std::string_view what, const std::error_code& error) {
    return std::string(what) + ": " + error.message();
}

}  // namespace nimbra
