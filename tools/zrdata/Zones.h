// The zones: world files written from the readable layouts in Zones\ by the game's own
// room, level and world writers.
#pragma once

#include <cstdint>
#include <string>

namespace zrdata {

// Reads every "*.zone" layout in `folder` (below the working folder) and writes its world file
// "Worlds\adv_<name>.zrw". Answers the number written, or -1 (with the reason on stderr) when a
// layout is wrong or a file cannot be written.
int MakeZones(const std::string& folder);

// Quarter turns of a wall mesh laid along the direction (dx, dy).
int32_t WallOrientation(float dx, float dy);

}  // namespace zrdata
