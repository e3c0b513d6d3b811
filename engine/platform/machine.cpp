// The machine's memory from /proc/meminfo.
#include "platform/machine.h"

#include <cstdio>
#include <cstring>

namespace platform {

// Reads /proc/meminfo line by line until the MemTotal entry parses, then turns its kilobytes into
// bytes; without such an entry the result stays 0.
uint64_t TotalPhysicalMemory() {
  FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  uint64_t bytes = 0;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long kb = 0;
    if (std::sscanf(line, "MemTotal: %llu kB", &kb) == 1) {
      // 16384 kB becomes 16777216.
      bytes = static_cast<uint64_t>(kb) * 1024u;
      break;
    }
  }
  std::fclose(f);
  return bytes;
}

int32_t SystemMajorVersion() { return 10; }

}  // namespace platform
