#pragma once

#include <ctime>

#include "machine/DosFiles.h"

namespace nimbra {

// Sets an entry's date and time from a modification time, in local time, as the old
// directory kept it: within 1980-01-01 00:00:00 to 2107-12-31 23:59:58, seconds in steps
// of two. Any time before that range (or one the system cannot convert) gives its first
// moment, any time after it its last.
void setEntryTime(DirectoryEntry& entry, std::time_t modified);

}  // namespace nimbra
