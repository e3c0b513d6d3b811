// The level commands: the player's passage between rooms and levels, gates, switching walls,
// objects, lights and triggers across the level, and the cheat menus' commands.
#include "app/ZRWorld.h"

bool ZRWorld::HandleLevelCommand(TavrelCommand*, TavrelCommandLine*) { return false; }
