// What the machine is: its memory and the system's version, for the choices the game makes by
// them (which songs it loads).
#pragma once

#include <cstdint>

namespace platform {

// Total physical memory in bytes (MemTotal of /proc/meminfo); 0 when it cannot be read.
uint64_t TotalPhysicalMemory();

// The system's major version as the game's memory rules count it: they only ask whether it is
// an older system (below 6) or a current one, and this is a current one.
int32_t SystemMajorVersion();

}  // namespace platform
