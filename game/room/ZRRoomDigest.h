// A digest of a room in play: everything a change in the simulation's behaviour would show,
// as text (one line per part, so two runs can be compared line by line) and as a 64-bit
// hash of that text. Tests compare runs with it and the replay tool writes it after each step.
#pragma once

#include <cstdint>
#include <string>

class TavrelCommandLine;
class ZRRoom;

// The room's play state (camera, shake, start flag), the game speed and slow motion, the star
// counters of its area, every object in list order (kind, template, name, position, velocity,
// health, action state, timer, fade, dead code, clinging guys; the avatar's timers and
// counters besides), every wall's type and fade, every trigger's run state, the player's death
// (dying flag and timer), the shockwaves that run, the commands waiting
// on `queue` (may be null) from the head, and the random generator's state. Floats are written
// with nine significant digits, so equal text means bit-equal values.
std::string RoomStateText(const ZRRoom& room, const TavrelCommandLine* queue);
// FNV-1a (64 bits) of RoomStateText.
uint64_t RoomStateDigest(const ZRRoom& room, const TavrelCommandLine* queue);

// The tail of RoomStateText: one line per command waiting on `queue` (may be null) from the
// head, then the random generator's state.
std::string QueueAndRandomText(const TavrelCommandLine* queue);
// One printf-formatted line (at most 511 characters) added to a state text.
void AppendStateLine(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// FNV-1a (64 bits) of a state text.
uint64_t StateTextDigest(const std::string& text);
