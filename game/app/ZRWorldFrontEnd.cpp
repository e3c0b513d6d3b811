// The front end (mode 0) and the world map (mode 300) per step.
//
// Until they are built in full, the front end runs its 3D scene and its menus, and the world
// map its 3D scene.
#include "app/ZRGameResources.h"
#include "app/ZRWorld.h"

void ZRWorld::UpdateFrontEnd(TavrelInput* input, TavrelCommandLine* queue, float time, float step) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  res->AdventureMenuSet.Update(input, queue, time, step);
  res->FrontEndDisplay.Update(input, queue, time, step);
}

void ZRWorld::UpdateWorldMenu(TavrelInput* input, TavrelCommandLine* queue, float time, float step) {
  ZRGameResources* res = GetZRGameResources();
  if (!res) return;
  res->AdventureMenuSet.Update(input, queue, time, step);
}
