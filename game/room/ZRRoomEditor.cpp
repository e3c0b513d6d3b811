// The editor's support on the room: selection queries, name lists, setters and triggers.
#include "room/ZRRoom.h"
