// The electriped's behaviour: the head's wander, hunt, strike, coil and charge, and the chain.
#include "room/behaviour/ZRBehaviours.h"

void UpdateElectripedBehaviour(ZRRoom* /*room*/, ZRElectriped* /*electriped*/, ZRAvatar* /*avatar*/,
                               float /*dt*/) {}

void UpdateElectripedSegmentBehaviour(ZRRoom* /*room*/, ZRObject* /*segment*/, float /*dt*/) {}
