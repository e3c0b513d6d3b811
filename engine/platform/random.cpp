// state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF.
#include "platform/random.h"

#include <cstdint>

namespace platform {
namespace {
// One state shared by the whole process; Rand advances it modulo 2^32, and from seed 1 first
// returns 41.
uint32_t g_state = 1;
}

int Rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

void Srand(unsigned int seed) { g_state = seed; }

unsigned int RandState() { return g_state; }

}  // namespace platform
