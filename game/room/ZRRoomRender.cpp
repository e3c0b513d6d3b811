// Drawing the room: camera, contents in their order, the glow, the HUD and the developer
// overlay.
#include "room/ZRRoom.h"

#include "math/TavrelPlane2.h"

void ZRRoom::Render(TavrelTransform* /*camera*/) {}

void ZRRoom::DrawContents(TavrelTransform* /*camera*/) {}

void ExtractFrustumPlanes(TavrelPlane2 /*planes*/[6], ZRRoom* /*room*/) {}
