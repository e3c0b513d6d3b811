// The barrier commands: the coloured barriers and the lamps of their switches, raised, lowered
// and flipped together across the current level.
#include "app/ZRWorld.h"

void ZRWorld::HandleBarrierCommand(const char*) {}
