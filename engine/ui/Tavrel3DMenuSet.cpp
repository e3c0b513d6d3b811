// The 3D menu set's records and lookups (the file reader, the camera, picking and drawing are
// still to come; see the header).
#include "ui/Tavrel3DMenuSet.h"

#include <cstring>

#include "render/TavrelLight.h"

Tavrel3DMenuItem::~Tavrel3DMenuItem() { delete[] SubItems; }

Tavrel3DMenuSubItem* Tavrel3DMenuItem::FindSubItem(const char* name) const {
  for (int32_t i = 0; SubItems && i < SubItemCount; ++i)
    if (std::strcmp(SubItems[i].Name, name) == 0) return &SubItems[i];
  return nullptr;
}

Tavrel3DMenu::~Tavrel3DMenu() {
  for (int32_t i = 0; Items && i < ItemCount; ++i) delete Items[i];
  delete[] Items;
  delete[] Lights;
  delete[] Waypoints;
}

void Tavrel3DMenu::Reset() {
  TargetLookX = RestLookX;
  TargetLookY = RestLookY;
  TargetDistance = Distance;
  TargetX = RestX;
  TargetY = RestY;
  Timer = 0.0f;
  Zoomed = 0;
  if (HoveredItem) {
    HoveredItem->Hovered = 0;
    HoveredItem->HoverTime = 0.0f;
  }
  if (SelectedItem) SelectedItem->Selected = 0;
  HoveredItem = nullptr;
  SelectedItem = nullptr;
}

Tavrel3DMenuItem* Tavrel3DMenu::FindItem(const char* name) const {
  for (int32_t i = 0; Items && i < ItemCount; ++i)
    if (Items[i] && std::strcmp(Items[i]->Name, name) == 0) return Items[i];
  return nullptr;
}

Tavrel3DMenuSubItem* Tavrel3DMenu::FindSubItem(const char* name) const {
  for (int32_t i = 0; Items && i < ItemCount; ++i)
    if (Tavrel3DMenuSubItem* s = Items[i] ? Items[i]->FindSubItem(name) : nullptr) return s;
  return nullptr;
}

void Tavrel3DMenu::Update(TavrelInput*, TavrelCommandLine*, float, float) {}

void Tavrel3DMenu::Draw(platform::GraphicsDevice*) {}

Tavrel3DMenuSet::~Tavrel3DMenuSet() { delete[] Menus; }

int32_t Tavrel3DMenuSet::Load(const char*, TavrelMesh*) {
  IdleTimer = 10.0f;
  return 0;
}

void Tavrel3DMenuSet::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void Tavrel3DMenuSet::SelectMenu(const char* name) {
  for (int32_t i = 0; Menus && i < MenuCount; ++i)
    if (std::strcmp(Menus[i].Name, name) == 0) {
      CurrentMenu = i;
      return;
    }
}

Tavrel3DMenu* Tavrel3DMenuSet::FindMenu(const char* name) const {
  for (int32_t i = 0; Menus && i < MenuCount; ++i)
    if (std::strcmp(Menus[i].Name, name) == 0) return &Menus[i];
  return nullptr;
}

Tavrel3DMenuSubItem* Tavrel3DMenuSet::FindSubItem(const char* name) const {
  for (int32_t i = 0; Menus && i < MenuCount; ++i)
    if (Tavrel3DMenuSubItem* s = Menus[i].FindSubItem(name)) return s;
  return nullptr;
}

void Tavrel3DMenuSet::Update(TavrelInput*, TavrelCommandLine*, float, float) {}

void Tavrel3DMenuSet::Draw() {}
