#pragma once

#include <sys/types.h>

#include <vector>

namespace nimbra {

// A process and every process below it (children, their children, ...) as the system
// lists them now, the process itself first; empty when it is gone. Processes whose
// parent has already ended are no longer below anything and are not found.
std::vector<pid_t> processTree(pid_t root);

// True while the process exists and has not ended (a zombie has ended).
bool processRuns(pid_t pid);

}  // namespace nimbra
