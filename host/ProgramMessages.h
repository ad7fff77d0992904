#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace nimbra {

// The name every line on standard error starts with; the program sets it once as it
// starts, before anything can go wrong.
void setProgramName(std::string_view name);
const std::string& programName();

// One line on standard error: "NAME: message".
void reportProblem(std::string_view message);

// What failed followed by the system's reason, as Linux tools say it: "cannot write
// OUT.png: Permission denied". `error` is an errno value or an error code.
std::string withSystemReason(std::string_view what, int error);
std::string withSystemReason(std::string_view what, const std::error_code& error);

}  // namespace nimbra
