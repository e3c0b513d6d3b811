// Walls and gates per step: star gates, gates opening and closing, spawners, charged gates,
// beam walls and every wall's sound.
#include "room/ZRRoom.h"

void ZRRoom::UpdateWalls() {}
