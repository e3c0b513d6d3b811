// Objects against walls: shapes, bounces, switches, spikes and breakables; and trip wires.
#include "room/ZRRoom.h"
