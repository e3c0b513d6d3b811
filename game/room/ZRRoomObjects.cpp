// The behaviour walk over the room's objects and template 0, the avatar's own behaviours.
// The other templates' cases live in behaviour/.
#include "room/ZRRoom.h"

void ZRRoom::UpdateObjects(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/, float /*dt*/) {}
