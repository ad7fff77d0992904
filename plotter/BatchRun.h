#pragma once

#include <string>

#include "common/ParameterRecord.h"
#include "machine/Machine.h"

namespace nimbra {

// What the plotter's runs without screens (--render, --gif) share: their exit statuses
// and the reading of the parameter file.
inline constexpr int kBatchDoneStatus = 0;
inline constexpr int kBatchFailedStatus = 1;  // with one line on standard error per problem
inline constexpr int kBatchUsageStatus = 2;   // a command line that does not say what to do

// Reads "ZEPHO.PRM" of the machine's working directory; false, with the problem in one
// line (no program name, no line end: what the missing file is and how to make it),
// when it is not there.
bool readBatchParameters(Machine& machine, ParameterRecord& parameters, std::string& problem);

}  // namespace nimbra
