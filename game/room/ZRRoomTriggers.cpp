// Trigger evaluation: conditions, firing and reactions.
#include "room/ZRRoom.h"

void ZRRoom::UpdateTriggers(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/, float /*dt*/) {}
