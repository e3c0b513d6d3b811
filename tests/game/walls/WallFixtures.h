// Small wall fixtures: a published wall-definition table and walls built from it.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/TextCopy.h"
#include "room/ZRWall.h"
#include "room/ZRWallDef.h"

namespace zrtest {

// A wall-definition table of 47 entries (so the stretched definitions 31 and 46 exist),
// published for the life of the test. Every definition is 10 units wide along the wall:
// a solid line from (-5, 0) to (5, 0) in set 1, a barred line in set 2, a charged line in
// set 3, and end spheres of radius 0.5 at (-5, 0) in set 10 and (5, 0) in set 11, and a
// corner sphere at (5, 0) in set 12. Definition k uses the mesh "wall<k>.tvm".
class WallDefTable {
 public:
  WallDefTable() : defs_(47) {
    for (size_t k = 0; k < defs_.size(); ++k) {
      ZRWallDef& d = defs_[k];
      d.Index = static_cast<int32_t>(k);
      CopyText(d.Mesh, ("wall" + std::to_string(k) + ".tvm").c_str());
      d.Lines = {Line(-5, 0, 5, 0, 1), Line(-5, 0.5f, 5, 0.5f, 2), Line(-5, -0.5f, 5, -0.5f, 3)};
      d.Spheres = {Sphere(-5, 0, 0.5f, 10), Sphere(5, 0, 0.5f, 11), Sphere(5, 0, 0.25f, 12)};
    }
    // The stretched definitions work in fractions of the wall's length.
    for (int k : {31, 46}) {
      defs_[k].Lines = {Line(-0.5f, 0, 0.5f, 0, 1)};
      defs_[k].Spheres = {Sphere(-0.5f, 0, 0.01f, 10), Sphere(0.5f, 0, 0.01f, 11)};
    }
    SetWallDefTable(defs_.data(), static_cast<int32_t>(defs_.size()));
  }
  ~WallDefTable() { SetWallDefTable(nullptr, 0); }
  ZRWallDef& operator[](size_t k) { return defs_[k]; }

  static ZRWallCollisionLine Line(float x0, float y0, float x1, float y1, int32_t set) {
    ZRWallCollisionLine l;
    l.X0 = x0;
    l.Y0 = y0;
    l.X1 = x1;
    l.Y1 = y1;
    l.Solid = 1;
    l.Set = set;
    return l;
  }
  static ZRWallCollisionSphere Sphere(float x, float y, float r, int32_t set) {
    ZRWallCollisionSphere s;
    s.CenterX = x;
    s.CenterY = y;
    s.Radius = r;
    s.Solid = 1;
    s.Set = set;
    return s;
  }

 private:
  std::vector<ZRWallDef> defs_;
};

// A wall of definition `def` from (x0, y0) to (x1, y1), Setup.
inline std::unique_ptr<ZRWall> MakeWall(int32_t def, float x0, float y0, float x1, float y1, int32_t type = kWallStandard) {
  auto w = std::make_unique<ZRWall>();
  w->DefIndex = def;
  w->X0 = x0;
  w->Y0 = y0;
  w->X1 = x1;
  w->Y1 = y1;
  w->Type = type;
  w->Setup();
  return w;
}

}  // namespace zrtest
