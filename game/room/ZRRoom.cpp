// Rooms: construction, the lists and their release, lookups by name and the trigger list.
#include "room/ZRRoom.h"

#include <cstring>

#include "app/ZRGameResources.h"
#include "framework/TextCopy.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRSticky.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRRoomListIO.h"
#include "room/ZRTrigger.h"

namespace {

// The anchors of a charged gate's beams, in the wall's own frame.
constexpr float kChargedGatePoints[ZRRoom::kChargedGatePointCount][3] = {
    {0.0f, 5.48f, 6.675f},     {3.382f, 5.48f, 5.858f},   {5.858f, 5.48f, 3.382f},
    {6.765f, 5.48f, 0.0f},     {5.858f, 5.48f, -3.382f},  {3.382f, 5.48f, -5.858f},
    {0.0f, 5.48f, -6.675f},    {-3.382f, 5.48f, -5.858f}, {-5.858f, 5.48f, -3.382f},
    {-6.765f, 5.48f, 0.0f},    {-5.858f, 5.48f, 3.382f},  {-3.382f, 5.48f, 5.858f},
};

using zr_room_io::DeleteList;

// Names need not be unique: the element nearest the head wins. The caller supplies the step to the
// next element.
template <typename T, typename NextOf>
T* FindByName(T* head, const char* name, NextOf next_of) {
  if (name == nullptr) return nullptr;
  for (T* e = head; e != nullptr; e = next_of(e))
    if (std::strcmp(e->Name, name) == 0) return e;
  return nullptr;
}

// Removes `object` from a list linked by `link`; answers whether it was there.
bool Unlink(ZRObject*& head, ZRObject* object, ZRObject* ZRObject::*link) {
  // `at` is the address of the pointer leading to the current element, either the head or a
  // predecessor's link, so removing the first element needs no special case.
  for (ZRObject** at = &head; *at != nullptr; at = &((*at)->*link)) {
    if (*at == object) {
      *at = object->*link;
      object->*link = nullptr;
      return true;
    }
  }
  return false;
}

}  // namespace

ZRRoom::ZRRoom() {
  std::memcpy(ChargedGatePoints, kChargedGatePoints, sizeof ChargedGatePoints);
  Bounds.Min = Vec3(0.0f, 0.0f, -1.0f);
  Bounds.Max = Vec3(0.0f, 0.0f, 1.0f);
}

// A virtual call made in a destructor resolves to this class's own Release, so an override in a
// derived class does not run here.
ZRRoom::~ZRRoom() { Release(); }

void ZRRoom::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void ZRRoom::Release() {
  // Has to run while the lights still exist, because the shared shockwaves and beams hold pointers
  // into this room's light list.
  DetachEffectLights();
  Creatures = nullptr;  // its objects are on the object list too
  DeleteList(Objects);
  DeleteList(Walls);
  DeleteList(Lights);
  DeleteList(Triggers);
  DeleteList(Areas);
  DeleteList(TripWires);
  DeleteList(GuideWires);
  DeleteList(Paths);
  ClearNavigationGraph();
  // These pointed into the triggers deleted above.
  EditedTrigger = nullptr;
  EditedCondition = nullptr;
  EditedReaction = nullptr;
}

void ZRRoom::SetNameAndBounds(const char* name, float width, float height, float min_x, float max_x,
                              float min_y, float max_y) {
  CopyText(Name, name);
  CameraWidth = width;
  CameraHeight = height;
  PlayAreaMinX = min_x;
  PlayAreaMaxX = max_x;
  PlayAreaMinY = min_y;
  PlayAreaMaxY = max_y;
  // Bounds repeats the play area, so the two must be changed together.
  Bounds.Min = Vec3(min_x, min_y, -1.0f);
  Bounds.Max = Vec3(max_x, max_y, 1.0f);
  GuyCount = 0;
}

void ZRRoom::DeleteObject(ZRObject* object) {
  // Unlinking doubles as the membership test: an object missing from the object list is neither
  // changed nor deleted.
  if (object == nullptr || !Unlink(Objects, object, &ZRObject::Next)) return;
  // The result is ignored because an object need not be a creature; the creature list runs through
  // its own link.
  Unlink(Creatures, object, &ZRObject::NextCreature);
  // Effects that follow the object (a dead guy's fire, a flamer's jet) see it gone.
  if (ZRGameResources* res = GetZRGameResources()) res->ParticleManager.ForgetSource(object);
  // The object is already off the list, so this walk visits only the survivors. A class that gains
  // a pointer to another room object needs a branch here, or that pointer dangles after the
  // delete.
  for (ZRObject* o = Objects; o != nullptr; o = o->Next) {
    if (auto* electriped = dynamic_cast<ZRElectriped*>(o)) {
      for (ZRObject*& segment : electriped->Segments)
        if (segment == object) segment = nullptr;
    } else if (auto* launcher = dynamic_cast<ZRDoomBL*>(o)) {
      if (static_cast<ZRObject*>(launcher->LoadedBall) == object) launcher->LoadedBall = nullptr;
    } else if (auto* sticky = dynamic_cast<ZRSticky*>(o)) {
      for (ZRObject*& link : sticky->Links)
        if (link == object) link = nullptr;
    }
  }
  // Comes last, since the steps above still use the object's address and links.
  delete object;
}

ZRTrigger* ZRRoom::AddTrigger(const char* name) {
  auto* trigger = new ZRTrigger(name);
  // Linking at the head makes the newest trigger the first in list order, ahead of older ones with
  // the same name.
  trigger->Next = Triggers;
  Triggers = trigger;
  return trigger;
}

ZRObject* ZRRoom::FindObject(const char* name) const {
  return FindByName(Objects, name, [](ZRObject* o) { return o->Next; });
}

ZRArea* ZRRoom::FindArea(const char* name) const {
  return FindByName(Areas, name, [](ZRArea* a) { return a->Next; });
}

ZRWall* ZRRoom::FindWall(const char* name) const {
  return FindByName(Walls, name, [](ZRWall* w) { return w->Next; });
}
