// The guy creature's behaviour: roaming, evading, attacking, swimming, flying and dying.
#include "room/behaviour/ZRBehaviours.h"

void UpdateGuyBehaviour(ZRRoom* /*room*/, ZRGuy* /*guy*/, ZRAvatar* /*avatar*/, float /*dt*/) {}
