// A digest of the whole game's state between two steps: the mode, the profiles, the zone and
// its end, the front display's menus, the level and, when a room is in play, everything the
// room's digest holds; otherwise the waiting commands and the random generator. As text (one
// line per part, so two runs can be compared line by line) and as a 64-bit hash of that text.
// The replay tool prints the hash; tests compare runs with either.
#pragma once

#include <cstdint>
#include <string>

class ZRGame;

// Floats are written with nine significant digits, so equal text means bit-equal values.
std::string GameStateText(const ZRGame& game);
// FNV-1a (64 bits) of GameStateText.
uint64_t GameStateDigest(const ZRGame& game);
