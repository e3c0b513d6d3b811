// One menu of a 3D menu set: its record in the 3D menu file, the camera, hover and selection,
// and its drawing.
#include "ui/Tavrel3DMenu.h"

#include <cmath>
#include <cstring>

#include "mesh/TavrelMesh.h"
#include "mesh/TavrelMeshDrawParams.h"
#include "platform/random.h"
#include "render/TavrelLight.h"
#include "ui/TavrelDisplayFile.h"

namespace {

// Room of the marker mesh's name as the header reads it.
constexpr size_t kMeshNameSize = 200;

// Whether a count read from the file is one the menu takes.
bool CountFits(int32_t count, int32_t limit) { return count <= limit; }

}  // namespace

Tavrel3DMenu::~Tavrel3DMenu() { Free(); }

void Tavrel3DMenu::Free() {
  // Items are deleted one by one before the array that points to them; empty slots are null, which
  // delete accepts. The pointers and counts are cleared afterwards so that Free can run again, as
  // it does in Read and then in the destructor.
  for (int32_t i = 0; Items && i < ItemCount; ++i) delete Items[i];
  delete[] Items;
  delete[] Lights;
  delete[] Waypoints;
  Items = nullptr;
  Lights = nullptr;
  Waypoints = nullptr;
  ItemCount = LightCount = WaypointCount = 0;
  HoveredItem = SelectedItem = nullptr;
}

void Tavrel3DMenu::ReadHeader(TavrelDisplayFile& file, TavrelMesh* meshes) {
  file.ReadWord(Name);
  ItemCount = file.ReadInt();
  file.ReadInt();  // read and dropped
  LightCount = file.ReadInt();
  char marker[kMeshNameSize];
  file.ReadWord(marker);
  // An empty word means no marker, and Draw then leaves the hover marker out.
  MarkerMesh = marker[0] ? FindMesh(meshes, marker) : nullptr;
  MarkerScale = file.ReadFloat();
}

bool Tavrel3DMenu::Read(TavrelDisplayFile& file, TavrelMesh* meshes) {
  // This must come before ReadHeader, which overwrites the ItemCount that Free needs to walk the
  // old items.
  Free();
  ReadHeader(file, meshes);
  if (!CountFits(ItemCount, kItemLimit) || !CountFits(LightCount, kLightLimit)) {
    // The arrays do not exist yet, so the counts must not promise any entries. This way out also
    // skips PlaceStartingView, leaving the camera as it was.
    ItemCount = LightCount = 0;
    return false;
  }
  // CountFits checks only the upper limit, so a negative count gets this far and is taken as 0.
  if (ItemCount < 0) ItemCount = 0;
  if (LightCount < 0) LightCount = 0;
  // At least one slot is allocated, so Items is not null even for an empty menu. The trailing
  // parentheses null every slot, which the deletes and null checks elsewhere rely on.
  Items = new Tavrel3DMenuItem*[ItemCount > 0 ? ItemCount : 1]();
  Lights = new TavrelLight[LightCount > 0 ? LightCount : 1];
  const bool read = ReadRecords(file, meshes);
  // Freeing first sets WaypointCount to 0, so after a failed read the starting view comes from the
  // resting values, not from a waypoint.
  if (!read) Free();
  PlaceStartingView();
  return read;
}

bool Tavrel3DMenu::ReadRecords(TavrelDisplayFile& file, TavrelMesh* meshes) {
  char keyword[TavrelDisplayFile::kKeywordSize];
  // Unknown keywords are passed over, and running out of keywords without "EndMenu" also counts as
  // success.
  while (file.NextKeyword(keyword)) {
    if (std::strcmp(keyword, "EndMenu") == 0) return true;
    if (std::strcmp(keyword, "InteractiveInfo") == 0) {
      Distance = file.ReadFloat();
      RestX = file.ReadFloat();
      RestY = file.ReadFloat();
      RestLookX = file.ReadFloat();
      RestLookY = file.ReadFloat();
      Blend = file.ReadFloat();
    } else if (std::strcmp(keyword, "IdleInfo") == 0) {
      const int32_t count = file.ReadInt();
      if (!CountFits(count, kWaypointLimit)) return false;
      // A repeated IdleInfo drops the waypoints read so far. An IdleWaypoint ahead of the first
      // IdleInfo is lost, as WaypointCount is still 0.
      delete[] Waypoints;
      Waypoints = nullptr;
      WaypointCount = count > 0 ? count : 0;
      if (WaypointCount) Waypoints = new Tavrel3DMenuWaypoint[WaypointCount];
      WaypointIndex = 0;
    } else if (std::strcmp(keyword, "IdleWaypoint") == 0) {
      const int32_t index = file.ReadInt();
      Tavrel3DMenuWaypoint w;
      w.Distance = file.ReadFloat();
      w.X = file.ReadFloat();
      w.Y = file.ReadFloat();
      w.LookX = file.ReadFloat();
      w.LookY = file.ReadFloat();
      w.Blend = file.ReadFloat();
      // The index is checked only after all six values are read, so that a dropped waypoint does
      // not leave its numbers in front of the next keyword.
      if (index >= 0 && index < WaypointCount) Waypoints[index] = w;
    } else if (std::strcmp(keyword, "Light") == 0) {
      const int32_t index = file.ReadInt();
      float values[5];
      for (float& v : values) v = file.ReadFloat();
      if (index < 0 || index >= LightCount) continue;
      TavrelLight& light = Lights[index];
      light.Position[0] = values[0];
      light.Position[1] = values[1];
      light.Position[2] = values[2];
      light.FadeLevel = values[3];
      light.Intensity = values[4];
    } else if (std::strcmp(keyword, "Item") == 0) {
      const int32_t index = file.ReadInt();
      char type[TavrelDisplayFile::kKeywordSize];
      file.ReadWord(type);
      // Unlike a light or waypoint out of range, which is merely dropped, this ends the menu,
      // keeping the items read so far.
      if (index < 0 || index >= ItemCount) return true;
      // Other type words make no item; their records hold no keyword of a menu, so the
      // reading goes on after them.
      if (std::strcmp(type, "Standard") != 0) continue;
      auto* item = new Tavrel3DMenuItem;
      // A second record for the same index replaces the first. The new item is stored before its
      // Read, so that Free deletes it if that fails.
      delete Items[index];
      Items[index] = item;
      if (!item->Read(file, meshes)) return false;
    }
  }
  return true;
}

void Tavrel3DMenu::PlaceStartingView() {
  if (WaypointCount > 0) {
    const Tavrel3DMenuWaypoint& w = Waypoints[0];
    TargetX = w.X;
    TargetY = w.Y;
    TargetLookX = w.LookX;
    TargetLookY = w.LookY;
    TargetDistance = w.Distance;
  } else {
    TargetX = RestX;
    TargetY = RestY;
    TargetLookX = RestLookX;
    TargetLookY = RestLookY;
    TargetDistance = Distance;
  }
  // The camera sits on the negative z side and looks at a point on the z = 0 plane.
  Camera.LookAt(Vec3(TargetX, TargetY, -TargetDistance), Vec3(TargetLookX, TargetLookY, 0.0f));
  // EaseCamera starts from PreviousCamera, so without this copy the first update would begin at an
  // old view.
  PreviousCamera.CopyFrom(Camera);
}

// Only the targets move; Camera keeps its place and eases back over the following non-idle
// updates. Idle and WaypointIndex are not changed.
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
  for (int32_t i = 0; Items && name && i < ItemCount; ++i)
    if (Items[i] && std::strcmp(Items[i]->Name, name) == 0) return Items[i];
  return nullptr;
}

Tavrel3DMenuSubItem* Tavrel3DMenu::FindSubItem(const char* name) const {
  for (int32_t i = 0; Items && i < ItemCount; ++i)
    if (Tavrel3DMenuSubItem* s = Items[i] ? Items[i]->FindSubItem(name) : nullptr) return s;
  return nullptr;
}

void Tavrel3DMenu::EaseCamera(float x, float y, float distance, float look_x, float look_y, float blend) {
  Camera.LookAt(Vec3(x, y, -distance), Vec3(look_x, look_y, 0.0f));
  // The fraction applies per call, whatever the frame time. With a blend of 0.02 and a target 100
  // units away, the first call covers 2 units and the second 1.96.
  Camera.Lerp(Camera, PreviousCamera, 1.0f - blend);
  PreviousCamera.CopyFrom(Camera);
}

void Tavrel3DMenu::Update(TavrelInput*, TavrelCommandLine*, float clock_seconds, float frame_seconds) {
  Timer += frame_seconds;
  if (Idle) {
    if (WaypointCount <= 0 || !Waypoints) return;
    // WaypointIndex is public, so it is brought back into range before it is used.
    if (WaypointIndex < 0 || WaypointIndex >= WaypointCount) WaypointIndex = 0;
    const Tavrel3DMenuWaypoint& here = Waypoints[WaypointIndex];
    // This tests the eased position left by the previous update, and ignores the distance. At x =
    // 81 a waypoint at x = 100 counts as reached if y is near enough too. The remainder leads from
    // the last waypoint back to the first.
    if (std::fabs(Camera.Position.x - here.X) < kWaypointReach &&
        std::fabs(Camera.Position.y - here.Y) < kWaypointReach)
      WaypointIndex = (WaypointIndex + 1) % WaypointCount;
    const Tavrel3DMenuWaypoint& w = Waypoints[WaypointIndex];
    EaseCamera(w.X, w.Y, w.Distance, w.LookX, w.LookY, w.Blend);
    return;
  }
  for (int32_t i = 0; Items && i < ItemCount; ++i) {
    if (!Items[i]) continue;
    Items[i]->Animation.Advance(frame_seconds);
    // The time runs for every item, hovered or not, because DrawAlpha fades in both directions. At
    // 0.25 seconds a focus-fading sub-item has alpha 0.75 if its item is hovered or selected, and
    // 0.25 otherwise.
    Items[i]->HoverTime += frame_seconds;
  }
  EaseCamera(TargetX, TargetY, TargetDistance, TargetLookX, TargetLookY, Blend);
  MarkerTransform.Rotate(0.0f, 0.0f, std::sin(clock_seconds));
  MarkerTransform.Integrate();
}

void Tavrel3DMenu::SetHovered(Tavrel3DMenuItem* item) {
  // Without this return, calling it each frame with the same item would keep restarting the hover
  // time, and the fade would never finish.
  if (item == HoveredItem) return;
  if (HoveredItem) {
    HoveredItem->Hovered = 0;
    HoveredItem->HoverTime = 0.0f;
  }
  if (item) {
    item->Hovered = 1;
    item->HoverTime = 0.0f;
  }
  HoveredItem = item;
}

void Tavrel3DMenu::Select(Tavrel3DMenuItem* item) {
  if (!item) return;
  TargetLookX = item->X;
  TargetLookY = item->Y;
  // For a non-negative Rand() the x offset runs from +40 down to -39 and the y offset from 0 to
  // -39. An item at X = 100 is thus viewed from 61 to 140.
  TargetX = item->X + 40.0f - static_cast<float>(platform::Rand() % 80);
  TargetY = item->Y - static_cast<float>(platform::Rand() % 40);
  TargetDistance = item->ZoomDistance;
  SelectedItem = item;
  item->Selected = 1;
  Zoomed = 1;
  Timer = 0.0f;
}

void Tavrel3DMenu::Draw(platform::GraphicsDevice* device) {
  if (!device) return;
  Camera.ApplyView(device);
  TavrelMeshDrawParams params;
  params.Eye = &Camera;
  // Lights beyond the number of slots in the draw parameters have no effect on the drawing.
  for (int32_t i = 0; Lights && i < LightCount && i < TavrelMeshDrawParams::kLightCount; ++i)
    params.Lights[i] = &Lights[i];

  for (int32_t i = 0; Items && i < ItemCount; ++i) {
    Tavrel3DMenuItem* item = Items[i];
    if (!item || !item->Visible) continue;
    if (item->Mesh) {
      item->Transform.SetPosition(item->X, item->Y, 0.0f);
      item->Transform.SetScale(1.0f, 1.0f, 1.0f);
      params.Transform = &item->Transform;
      params.Animation = &item->Animation;
      params.Alpha = item->Fade;
      item->Mesh->Draw(params);
    }
    // Sub-items are drawn even when their item has no mesh, but not when the item is invisible.
    for (int32_t s = 0; item->SubItems && s < item->SubItemCount; ++s) {
      Tavrel3DMenuSubItem& sub = item->SubItems[s];
      // Mesh1 is what DrawMesh falls back on, so requiring it ensures that the result below is not
      // null.
      if (!sub.Mesh1 || !sub.Visible) continue;
      const float alpha = sub.DrawAlpha(*item);
      if (!(alpha > 0.0f)) continue;
      sub.Transform.SetPosition(item->X + sub.DrawX, item->Y + sub.DrawY, 0.0f);
      params.Transform = &sub.Transform;
      // The same params serve every draw, so the animation must be cleared here or the sub-item
      // would be drawn with its item's.
      params.Animation = nullptr;
      params.Alpha = alpha;
      sub.DrawMesh()->Draw(params);
    }
  }

  // The marker is shown only until an item is selected. Its turn comes from Update; only position
  // and scale are set here.
  if (HoveredItem && !SelectedItem && MarkerMesh) {
    MarkerTransform.SetPosition(HoveredItem->X, HoveredItem->Y, 0.0f);
    MarkerTransform.SetScale(MarkerScale, MarkerScale, MarkerScale);
    params.Transform = &MarkerTransform;
    params.Animation = nullptr;
    params.Alpha = 1.0f;
    MarkerMesh->Draw(params);
  }
}
