// The behaviours of the templates that are neither the avatar, guys nor electripeds.
#include "room/behaviour/ZRBehaviours.h"

void UpdateTemplateBehaviour(ZRRoom* /*room*/, ZRObject* /*object*/, ZRAvatar* /*avatar*/, TavrelInput* /*input*/,
                             TavrelCommandLine* /*queue*/, float /*dt*/) {}
