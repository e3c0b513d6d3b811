// One menu of a 3D menu set: items placed on the z = 0 plane, lights, a hover marker and a
// camera. Idle, the camera tours the waypoints; interactive, it eases towards the resting view
// or, once an item is selected, towards that item.
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "ui/Tavrel3DMenuItem.h"

class TavrelCommandLine;
class TavrelDisplayFile;
class TavrelInput;
class TavrelLight;
class TavrelMesh;
namespace platform {
class GraphicsDevice;
}

struct Tavrel3DMenuWaypoint {
  float Distance = 200.0f;
  float X = 0.0f, Y = 0.0f;
  float LookX = 0.0f, LookY = 0.0f;
  float Blend = 0.02f;
};

class Tavrel3DMenu {
 public:
  // Most items, lights and waypoints a menu holds (a larger count in a file is refused).
  static constexpr int32_t kItemLimit = 4096;
  static constexpr int32_t kLightLimit = 256;
  static constexpr int32_t kWaypointLimit = 4096;
  // The camera heads for the next waypoint once it is this close (x and y) to its own.
  static constexpr float kWaypointReach = 20.0f;

  Tavrel3DMenu() = default;
  ~Tavrel3DMenu();
  Tavrel3DMenu(const Tavrel3DMenu&) = delete;
  Tavrel3DMenu& operator=(const Tavrel3DMenu&) = delete;

  // The menu behind "Menu <index>": its header, then its records up to "EndMenu" (an item
  // index outside the item count ends the reading there); then the starting view. False when
  // a count is beyond its limit (the menu is then left empty).
  bool Read(TavrelDisplayFile& file, TavrelMesh* meshes);
  // Back to the resting view: the targets from the interactive values, Timer 0, not zoomed,
  // the hovered item's hover and the selected item's selection cleared, both pointers null.
  void Reset();
  // The first item with that name (empty slots skipped), or null.
  Tavrel3DMenuItem* FindItem(const char* name) const;
  // The first sub-item with that name over the items in order, or null.
  Tavrel3DMenuSubItem* FindSubItem(const char* name) const;
  // The camera (idle tour or easing), the items' animations and hover times, the marker's turn.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds);
  // The view from Camera, then the visible items with their sub-items and the hover marker.
  void Draw(platform::GraphicsDevice* device);

  // Makes `item` (null: none) the hovered item; a change clears the old one's hover and
  // starts both hover times again.
  void SetHovered(Tavrel3DMenuItem* item);
  // Selects the item and sends the camera towards it: looking at the item from a point drawn
  // at random up to 40 units aside and 40 below, at its zoom distance.
  void Select(Tavrel3DMenuItem* item);
  // The camera at (x, y, -distance) looking at (look x, look y, 0), moved from PreviousCamera
  // the `blend` fraction of the way; PreviousCamera then follows it.
  void EaseCamera(float x, float y, float distance, float look_x, float look_y, float blend);

  int32_t ItemCount = 0;
  Tavrel3DMenuItem** Items = nullptr;  // owned array of ItemCount owned items (null where none)
  int32_t LightCount = 0;
  TavrelLight* Lights = nullptr;  // owned array of LightCount
  char Name[52] = {};
  float MarkerScale = 1.0f;
  TavrelTransform MarkerTransform;
  TavrelTransform PreviousCamera;
  TavrelMesh* MarkerMesh = nullptr;  // not owned
  // The interactive resting view.
  float Blend = 0.02f;
  float Distance = 200.0f;
  float RestX = 0.0f, RestY = 0.0f;
  float RestLookX = 0.0f, RestLookY = 0.0f;
  int32_t WaypointIndex = 0;
  int32_t WaypointCount = 0;
  Tavrel3DMenuWaypoint* Waypoints = nullptr;  // owned array of WaypointCount
  int32_t Idle = 1;  // 1: the camera tours the waypoints and nothing is picked
  TavrelTransform Camera;
  float TargetX = 0.0f, TargetY = 0.0f;
  float TargetLookX = 0.0f, TargetLookY = 0.0f;
  float TargetDistance = 200.0f;
  float Timer = 9999.0f;
  int32_t Zoomed = 0;  // an item is selected
  Tavrel3DMenuItem* HoveredItem = nullptr;   // not owned: one of Items
  Tavrel3DMenuItem* SelectedItem = nullptr;

 private:
  void Free();
  void ReadHeader(TavrelDisplayFile& file, TavrelMesh* meshes);
  bool ReadRecords(TavrelDisplayFile& file, TavrelMesh* meshes);
  void PlaceStartingView();
};
