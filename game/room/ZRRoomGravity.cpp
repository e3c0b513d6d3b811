// The player's gravity and anti-gravity, attracting objects, and the room's input.
#include "room/ZRRoom.h"

void ZRRoom::ApplyPlayerGravity(ZRObject* /*source*/, float /*strength*/) {}

void ZRRoom::ApplyAttractor(ZRObject* /*attractor*/, TavrelCommandLine* /*queue*/) {}

void ZRRoom::HandleInput(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/, float /*dt*/) {}
