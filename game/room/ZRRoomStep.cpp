// The room step: one 10 ms step of the room being played, its phases in their fixed order,
// and what the step itself does (slow motion, beams, fire, smoke and steam, the camera).
#include "room/ZRRoom.h"

void ZRRoom::Tick(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/, float /*dt*/, float* /*play_time*/) {}
