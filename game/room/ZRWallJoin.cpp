// Joins of neighbouring walls.
#include "room/ZRWallJoin.h"

#include "math/Vector.h"
#include "room/ZRWall.h"
#include "room/ZRWallDef.h"

namespace {

constexpr float kJoinDistance = 0.1f;

float NormalDot(const ZRWall& a, const ZRWall& b) {
  return a.Normal[0] * b.Normal[0] + a.Normal[1] * b.Normal[1] + a.Normal[2] * b.Normal[2];
}

void SetWord(ZRWall& wall, int32_t set, int32_t value) {
  if (set >= 0 && set < ZRWall::kShapeSetCount) wall.ShapeSets[set] = value;
}

}  // namespace

void JoinWallEdges(ZRWall* walls, ZRWall& w) {
  if (!w.Def) return;
  int32_t value = w.FadeState == kFadeShown ? 0 : w.FadeState == kFadeIn ? 3 : 1;
  for (ZRWall* n = walls; n; n = n->Next) {
    if (n == &w || !n->Def || NormalDot(*n, w) < 0.9f) continue;
    for (const ZRWallCollisionSphere& a : n->Def->Spheres) {
      Vec3 pa = n->PlaceShapePoint(a.CenterX, a.CenterY, a.CenterZ);
      for (const ZRWallCollisionSphere& b : w.Def->Spheres) {
        Vec3 pb = w.PlaceShapePoint(b.CenterX, b.CenterY, b.CenterZ);
        if (Distance(pa, pb) < kJoinDistance) {
          SetWord(*n, a.Set, value);
          SetWord(w, b.Set, value);
        }
      }
    }
  }
}

void JoinWallCorners(ZRWall* walls, ZRWall& w) {
  int32_t value = w.FadeState == kFadeShown ? 1 : w.FadeState == kFadeIn ? 2 : 0;
  for (ZRWall* n = walls; n; n = n->Next) {
    if (n == &w || NormalDot(*n, w) != 0.0f) continue;
    float dx = n->X0 - w.X1, dy = n->Y0 - w.Y1;
    if (dx * dx + dy * dy < kJoinDistance * kJoinDistance) w.ShapeSets[ZRWall::kSetCorner] = value;
  }
}
