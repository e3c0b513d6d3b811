// The domination station's data.
#include "objects/ZRObjectDominationStation.h"

// Tags a plain room object with its kind and inherits the rest.
ZRObjectDominationStation::ZRObjectDominationStation() { Kind = kKindDominationStation; }

ZRObjectDominationStation::~ZRObjectDominationStation() = default;
