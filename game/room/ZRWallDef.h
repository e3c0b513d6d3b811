// Wall definitions: the mesh, scale and collision shapes that walls of one kind share, and the
// game's table of them (one per WALLDEF%d section of Walls.tvi).
#pragma once

#include <cstdint>
#include <vector>

// A collision line in the definition's own frame: x runs along the wall from its first point
// to its second, y along the wall's normal. It is in force while the wall's shape-set word
// numbered by Set is non-zero (ZRWall::ShapeInForce).
struct ZRWallCollisionLine {
  float X0 = 0.0f, Y0 = 0.0f, Z0 = 0.0f;
  float X1 = 0.0f, Y1 = 0.0f, Z1 = 0.0f;
  int32_t Solid = 0;
  int32_t Action = 0;
  int32_t Set = 0;
};

// A collision sphere in the definition's own frame, in force like a line.
struct ZRWallCollisionSphere {
  float CenterX = 0.0f, CenterY = 0.0f, CenterZ = 0.0f;
  float Radius = 0.0f;
  int32_t Solid = 0;
  int32_t Action = 0;
  int32_t Set = 0;
};

class ZRWallDef {
 public:
  // Definitions whose shapes and mesh are stretched along the whole wall: a wall drawn
  // between its points, and a linear beam wall drawn by beams only.
  static constexpr int32_t kStretchedWall = 31;
  static constexpr int32_t kBeamWall = 46;

  char Name[50] = {};  // names with "(1) " or "(2) " belong to the editor's wall sets 1 and 2
  char Mesh[100] = {}; // mesh file name
  float ScaleXYZ = 1.0f;
  float Size = 1.0f;   // read from Walls.tvi, used by nothing
  int32_t Angle = 0;   // non-zero: the mesh is turned a further 45 degrees
  float Offset = 0.0f; // how far in front of the wall the level commands place the player
  float OpenSphereOffset = 0.0f;  // read from Walls.tvi, used by nothing
  float OpenSphereRadius = 0.0f;  // read from Walls.tvi, used by nothing
  int32_t Index = -1;
  float SndRange = 0.0f;    // loudness of the wall's own sound
  std::vector<ZRWallCollisionLine> Lines;
  std::vector<ZRWallCollisionSphere> Spheres;
};

// The game's wall-definition table, published by the resources loader; not owned here.
void SetWallDefTable(ZRWallDef* defs, int32_t count);
int32_t GetWallDefCount();
// Entry `index` of the table, or null when the index lies outside it.
ZRWallDef* GetWallDef(int32_t index);
