// A 3D menu set: menus made of meshes in a 3D scene seen through a moving camera (the game's
// world map). Each menu holds items, a mesh at a point of the z = 0 plane with a pick sphere,
// and each item holds sub-items around it with their own pick spheres.
//
// Standing in until the 3D menu set is built: the records and the lookups the game needs
// (find a menu, an item, a sub-item; select a menu; reset a menu to its resting view) are
// here; reading the 3D menu file, the camera's easing, picking and drawing are not yet, so Load
// reads nothing and answers 0, and Update and Draw do nothing.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "math/TavrelTransform.h"
#include "mesh/TavrelAnimationSet.h"

class TavrelCommandLine;
class TavrelInput;
class TavrelLight;
class TavrelMesh;

struct Tavrel3DMenuSubItem {
  float DrawX = 0.0f, DrawY = 0.0f;  // where its mesh is drawn, from the item
  float PickX = 0.0f, PickY = 0.0f;  // the centre of its pick sphere, from the item
  float Radius = -1.0f;              // -1: not pickable
  char Name[50] = {};
  char Mesh1Name[50] = {};
  char Mesh2Name[50] = {};
  char Mesh3Name[50] = {};
  char Text[50] = {};
  int32_t Hovered = 0;
  float Alpha = 1.0f;
  int32_t FadesWithFocus = 0;
  int32_t Visible = 1;
  int32_t AltState = 0;  // set by the game: the second mesh (the completed look)
  TavrelMesh* Mesh1 = nullptr;  // not owned
  TavrelMesh* Mesh2 = nullptr;
  TavrelMesh* Mesh3 = nullptr;
  TavrelTransform Transform;
};

class Tavrel3DMenuItem {
 public:
  Tavrel3DMenuItem() = default;
  ~Tavrel3DMenuItem();
  Tavrel3DMenuItem(const Tavrel3DMenuItem&) = delete;
  Tavrel3DMenuItem& operator=(const Tavrel3DMenuItem&) = delete;

  // The first sub-item with that name, or null.
  Tavrel3DMenuSubItem* FindSubItem(const char* name) const;

  TavrelMesh* Mesh = nullptr;  // not owned
  TavrelTransform Transform;
  TavrelAnimationSet Animation;
  int32_t SubItemCount = 0;
  Tavrel3DMenuSubItem* SubItems = nullptr;  // owned array of SubItemCount
  float X = 0.0f, Y = 0.0f;   // its place on the z = 0 plane
  float Radius = -1.0f;       // -1: not pickable
  float ZoomDistance = 75.0f;
  char Name[50] = {};
  char MeshName[50] = {};
  char Text[52] = {};
  int32_t Selected = 0;
  int32_t Visible = 1;
  float Fade = 1.0f;       // picked only at 1 or more; the game lowers it for closed places
  int32_t Hovered = 0;
  float HoverTime = 0.0f;  // seconds since the hover state last changed
};

struct Tavrel3DMenuWaypoint {
  float Distance = 200.0f;
  float X = 0.0f, Y = 0.0f;
  float LookX = 0.0f, LookY = 0.0f;
  float Blend = 0.02f;
};

class Tavrel3DMenu {
 public:
  Tavrel3DMenu() = default;
  ~Tavrel3DMenu();
  Tavrel3DMenu(const Tavrel3DMenu&) = delete;
  Tavrel3DMenu& operator=(const Tavrel3DMenu&) = delete;

  // Back to the resting view: the targets from the interactive values, Timer 0, not zoomed,
  // the hovered item's hover and the selected item's selection cleared, both pointers null.
  void Reset();
  // The first item with that name (null slots skipped), or null.
  Tavrel3DMenuItem* FindItem(const char* name) const;
  // The first sub-item with that name over the items in order, or null.
  Tavrel3DMenuSubItem* FindSubItem(const char* name) const;
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds);
  void Draw(platform::GraphicsDevice* device);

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
};

class Tavrel3DMenuSet : public TavrelDevObj {
 public:
  Tavrel3DMenuSet() = default;
  ~Tavrel3DMenuSet() override;
  Tavrel3DMenuSet(const Tavrel3DMenuSet&) = delete;
  Tavrel3DMenuSet& operator=(const Tavrel3DMenuSet&) = delete;

  // Reads the 3D menu file (a game path) with meshes looked up in the list from `meshes`.
  // Answers 0 when the file cannot be read.
  int32_t Load(const char* file, TavrelMesh* meshes);
  void InitDev(platform::GraphicsDevice* device) override;
  // CurrentMenu := the index of the menu with that name; unchanged when none has it.
  void SelectMenu(const char* name);
  // The menu with that name, or null.
  Tavrel3DMenu* FindMenu(const char* name) const;
  // The first sub-item of that name over every menu and item, or null.
  Tavrel3DMenuSubItem* FindSubItem(const char* name) const;
  // The current menu (when one is) and what the player does with it.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds);
  void Draw();

  int32_t MenuCount = 0;
  Tavrel3DMenu* Menus = nullptr;  // owned array of MenuCount
  int32_t CurrentMenu = -1;
  float Aspect = 1.0f;
  float ScreenSizeW = 100.0f;
  float ScreenSizeH = 0.0f;
  float IdleTimer = 10.0f;
  int32_t ScanIndex = -1;
  float ScanTimer = 2.0f;
};
