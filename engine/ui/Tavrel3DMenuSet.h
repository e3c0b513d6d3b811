// A 3D menu set: menus made of meshes in a 3D scene seen through a moving camera (the game's
// world map), read from a 3D menu file. Each menu holds items, a mesh at a point of the z = 0
// plane with a pick sphere, and each item holds sub-items around it with their own pick
// spheres. In interactive use the mouse ray hovers and selects an item (the camera flies
// towards it), and a click on one of its sub-items pushes "3D Menu LMB" with the sub-item's
// name; after ten seconds of mouse rest, and always in one-switch mode, a timed scan steps
// through the items (and the selected item's sub-items) and the select key picks.
#pragma once

#include <cstdint>

#include "framework/TavrelDevObj.h"
#include "math/Vector.h"
#include "ui/Tavrel3DMenu.h"

class TavrelCommandLine;
class TavrelDisplayFile;
class TavrelInput;
class TavrelMesh;

class Tavrel3DMenuSet : public TavrelDevObj {
 public:
  // Most menus a set holds (a larger count in a file is refused).
  static constexpr int32_t kMenuLimit = 256;
  // Seconds of mouse rest before the scan begins, and between two of its steps.
  static constexpr float kIdleSeconds = 10.0f;
  static constexpr float kScanSeconds = 2.0f;
  // A cursor that moves by more than this (pixels) between two updates is awake.
  static constexpr float kMouseRest = 5.0f;
  // The projection of the drawing and the pick ray.
  static constexpr float kFieldOfView = 0.7853982f;  // pi / 4, vertical
  static constexpr float kNear = 1.0f;
  static constexpr float kFar = 10000.0f;
  // The command a picked sub-item pushes, with the sub-item's name.
  static constexpr const char* kPickCommand = "3D Menu LMB";

  Tavrel3DMenuSet() = default;
  ~Tavrel3DMenuSet() override;
  Tavrel3DMenuSet(const Tavrel3DMenuSet&) = delete;
  Tavrel3DMenuSet& operator=(const Tavrel3DMenuSet&) = delete;

  // Reads the 3D menu file (a game path) with meshes looked up (case ignored) in the list from
  // `meshes`, in place of what the set held. Answers 0, with the set empty, when the file
  // cannot be opened; 1 when it was read. A count beyond its limit throws TavrelError code 5
  // naming the file, with the set left empty.
  int32_t Load(const char* file, TavrelMesh* meshes);
  // The same from text in memory (`name` names it in an error).
  int32_t LoadText(const char* text, TavrelMesh* meshes, const char* name = "3D menu text");
  // Keeps the device; Aspect and ScreenSizeH from its back buffer.
  void InitDev(platform::GraphicsDevice* device) override;
  // CurrentMenu := the index of the menu with that name; unchanged when none has it.
  void SelectMenu(const char* name);
  // The menu with that name, or null.
  Tavrel3DMenu* FindMenu(const char* name) const;
  // The first sub-item of that name over every menu and item, or null.
  Tavrel3DMenuSubItem* FindSubItem(const char* name) const;
  // The current menu's update; then, unless it is idle, the mouse ray, hover and selection,
  // the clicked sub-item's command, the scan and the select key.
  void Update(TavrelInput* input, TavrelCommandLine* queue, float clock_seconds, float frame_seconds);
  // The current menu in the set's perspective projection (nothing without a device).
  void Draw();
  // The ray through the client pixel (cx, cy) from the current menu's camera, in the
  // projection of the device's viewport. False without a device, a viewport or a current menu.
  bool PickRay(float cx, float cy, Vec3* origin, Vec3* direction) const;

  int32_t MenuCount = 0;
  Tavrel3DMenu* Menus = nullptr;  // owned array of MenuCount
  int32_t CurrentMenu = -1;
  float Aspect = 1.0f;
  float ScreenSizeW = 100.0f;
  float ScreenSizeH = 0.0f;
  float IdleTimer = kIdleSeconds;
  int32_t ScanIndex = -1;
  float ScanTimer = kScanSeconds;

  // The cursor (client pixels) seen at the last update of any set.
  static float LastCursorX, LastCursorY;

 private:
  void Free();
  int32_t Read(TavrelDisplayFile& file, TavrelMesh* meshes, const char* name);
  // Where the cursor is in the device window's client area; false without a window.
  bool CursorPosition(float* cx, float* cy) const;
  // The scan's steps over the items or the selected item's sub-items.
  void Scan(Tavrel3DMenu& menu, float frame_seconds, bool* hovered_by_scan);
};
