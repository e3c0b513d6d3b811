// The items of a 3D menu: a mesh at a point of the z = 0 plane with a pick sphere, and the
// sub-items around it (meshes with their own pick spheres; clicking one sends its name).
#pragma once

#include <cstdint>

#include "math/TavrelTransform.h"
#include "mesh/TavrelAnimationSet.h"

class TavrelDisplayFile;
class TavrelMesh;

class Tavrel3DMenuItem;

struct Tavrel3DMenuSubItem {
  // The fields of the file's "SubItem" line behind its index, with each mesh looked up (case
  // ignored) in the list from `meshes`; a name not there leaves its mesh null.
  void Read(TavrelDisplayFile& file, TavrelMesh* meshes);
  // The alpha it is drawn with beside its item: Alpha, unless FadesWithFocus is set; then
  // 1 - the item's HoverTime (at least 0) while the item is selected or hovered, else its
  // HoverTime (at most 1), so that it fades away while its item has the focus.
  float DrawAlpha(const Tavrel3DMenuItem& item) const;
  // The mesh drawn: Mesh3 while hovered (when it has one); else with AltState Mesh2 (Mesh1
  // when it has none); else Mesh1.
  TavrelMesh* DrawMesh() const;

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
  // Sub-items one item holds at most (a larger count in a file is refused).
  static constexpr int32_t kSubItemLimit = 1024;

  Tavrel3DMenuItem() = default;
  ~Tavrel3DMenuItem();
  Tavrel3DMenuItem(const Tavrel3DMenuItem&) = delete;
  Tavrel3DMenuItem& operator=(const Tavrel3DMenuItem&) = delete;

  // The record behind "Item <index> Standard": name, mesh, place, radius, zoom distance, text
  // and sub-item count, then (with sub-items) the "SubItem" lines up to "EndSubItems"; a line
  // whose index is outside the count ends the reading there. The animation set is bound to the
  // mesh when it was found. False (with nothing kept of the sub-items) when the count is
  // beyond kSubItemLimit.
  bool Read(TavrelDisplayFile& file, TavrelMesh* meshes);
  // The first sub-item with that name, or null.
  Tavrel3DMenuSubItem* FindSubItem(const char* name) const;
  // Whether at least one sub-item can be picked (its Radius is not -1).
  bool HasPickableSubItem() const;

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
  float Fade = 1.0f;       // picked only at 1 or more, scanned only at exactly 1
  int32_t Hovered = 0;
  float HoverTime = 0.0f;  // seconds since the hover state last changed
};
