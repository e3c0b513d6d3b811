// Room start and stop: the room entered becomes the room being played, and the room left
// stops sounding and glowing.
#include "room/ZRRoom.h"

void ZRRoom::Start() {}

void ZRRoom::Stop() {}
