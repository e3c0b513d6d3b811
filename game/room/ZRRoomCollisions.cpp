// Object collisions: every pair of objects, barriers, impact sounds and the player's pickups;
// then the wall contacts (ZRRoomWallContacts.cpp).
#include "room/ZRRoom.h"

void ZRRoom::CollideObjects(TavrelInput* /*input*/, TavrelCommandLine* /*queue*/) {}
