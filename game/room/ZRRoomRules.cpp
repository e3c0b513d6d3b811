// The room's rules: play time, the player's death and the respawn.
#include "room/ZRRoom.h"

void ZRRoom::UpdateRules(TavrelCommandLine* /*queue*/, float /*dt*/, float* /*play_time*/) {}
