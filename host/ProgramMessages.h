#pragma once

#include <string>
#include <string_view>

namespace nimbra {

// The name every line on standard error starts with; the program sets it once as it
// starts, before anything can go wrong.
void setProgramName(std::string_view name);
const std::string& programName();

// One line on standard error: "NAME: message".
void reportProblem(std::string_view message);

}  // namespace nimbra
