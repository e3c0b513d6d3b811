// The game's random generator: the classic C run-time generator, 15-bit results.
// Every random draw of the game goes through here, so a seed reproduces a run exactly.
#pragma once

namespace platform {

constexpr int kRandMax = 32767;

// Next number in 0..32767.
int Rand();
// Restarts the sequence; before the first call the seed is 1.
void Srand(unsigned int seed);
// The generator's whole state (what the next Rand continues from), for replay digests.
unsigned int RandState();

}  // namespace platform
