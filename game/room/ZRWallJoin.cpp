// Joins of neighbouring walls: spheres that meet at a shared point, and corners.
#include "room/ZRWallJoin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <vector>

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

// The word a join of spheres writes, and the corner word, by the fade of the wall joined.
int32_t EdgeValue(const ZRWall& w) { return w.FadeState == kFadeShown ? 0 : w.FadeState == kFadeIn ? 3 : 1; }
int32_t CornerValue(const ZRWall& w) { return w.FadeState == kFadeShown ? 1 : w.FadeState == kFadeIn ? 2 : 0; }

// Whether n's spheres may join w's: another wall with a definition, near-parallel to it.
bool EdgeCandidate(const ZRWall& n, const ZRWall& w) { return &n != &w && n.Def && !(NormalDot(n, w) < 0.9f); }

bool SpheresMeet(const Vec3& on_n, const Vec3& on_w) { return Distance(on_n, on_w) < kJoinDistance; }

// Whether n starts where w ends, at a right angle.
bool CornerMeets(const ZRWall& n, const ZRWall& w) {
  if (&n == &w || NormalDot(n, w) != 0.0f) return false;
  const float dx = n.X0 - w.X1, dy = n.Y0 - w.Y1;
  return dx * dx + dy * dy < kJoinDistance * kJoinDistance;
}

// Points of the plane filed by cells of 1/8 unit (wider than the join distance), so that two
// points closer than it lie in the same or neighbouring cells. Far out, where floats are spaced
// wider than the join distance, a point's cell is its coordinate itself: only points with the
// very same coordinate can be that close.
class PointIndex {
 public:
  struct Entry {
    int64_t cx, cy;
    int32_t item;  // what the caller filed
  };

  // Files a point; points with a NaN or infinite coordinate never meet anything and are left out.
  void Add(float x, float y, int32_t item) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    entries_.push_back({Cell(x), Cell(y), item});
  }
  void Sort() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.cx != b.cx ? a.cx < b.cx : a.cy != b.cy ? a.cy < b.cy : a.item < b.item;
    });
  }
  // Calls visit(item) for every point filed that may lie within the join distance of (x, y).
  template <class Visit>
  void Near(float x, float y, Visit&& visit) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const int64_t cx = Cell(x), cy = Cell(y);
    const int spread_x = IsFar(x) ? 0 : 1, spread_y = IsFar(y) ? 0 : 1;
    for (int64_t i = cx - spread_x; i <= cx + spread_x; ++i)
      for (int64_t j = cy - spread_y; j <= cy + spread_y; ++j) {
        auto range = std::equal_range(entries_.begin(), entries_.end(), Entry{i, j, 0}, [](const Entry& a, const Entry& b) {
          return a.cx != b.cx ? a.cx < b.cx : a.cy < b.cy;
        });
        for (auto e = range.first; e != range.second; ++e) visit(e->item);
      }
  }

 private:
  static constexpr float kFar = 1099511627776.0f;  // 2^40: floats there lie 2^16 apart
  static bool IsFar(float v) { return std::fabs(v) >= kFar; }
  static int64_t Cell(float v) {
    if (IsFar(v)) {
      // The coordinate's bits, kept clear of the near cells' numbers (below 2^43 in size).
      int32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      return (static_cast<int64_t>(1) << 50) + bits;
    }
    return static_cast<int64_t>(std::floor(static_cast<double>(v) * 8.0));
  }
  std::vector<Entry> entries_;
};

}  // namespace

void JoinWallEdges(ZRWall* walls, ZRWall& w) {
  if (!w.Def) return;
  const int32_t value = EdgeValue(w);
  for (ZRWall* n = walls; n; n = n->Next) {
    if (!EdgeCandidate(*n, w)) continue;
    for (const ZRWallCollisionSphere& a : n->Def->Spheres) {
      const Vec3 pa = n->PlaceShapePoint(a.CenterX, a.CenterY, a.CenterZ);
      for (const ZRWallCollisionSphere& b : w.Def->Spheres) {
        if (SpheresMeet(pa, w.PlaceShapePoint(b.CenterX, b.CenterY, b.CenterZ))) {
          SetWord(*n, a.Set, value);
          SetWord(w, b.Set, value);
        }
      }
    }
  }
}

void JoinWallCorners(ZRWall* walls, ZRWall& w) {
  const int32_t value = CornerValue(w);
  for (ZRWall* n = walls; n; n = n->Next)
    if (CornerMeets(*n, w)) w.ShapeSets[ZRWall::kSetCorner] = value;
}

void JoinAllWalls(ZRWall* walls) {
  // Nothing that the joins read changes while they run (only the shape-set words do), so the
  // walls, their placed spheres and their first points are indexed once.
  std::vector<ZRWall*> list;
  for (ZRWall* w = walls; w; w = w->Next) list.push_back(w);
  struct Placed {
    int32_t wall;
    const ZRWallCollisionSphere* sphere;
    Vec3 at;
  };
  std::vector<Placed> spheres;
  std::vector<int32_t> first_sphere(list.size() + 1, 0);
  PointIndex sphere_index, start_index;
  for (size_t k = 0; k < list.size(); ++k) {
    ZRWall& w = *list[k];
    w.ShapeSets[ZRWall::kSetCorner] = 0;
    first_sphere[k] = static_cast<int32_t>(spheres.size());
    if (w.Def)
      for (const ZRWallCollisionSphere& s : w.Def->Spheres) {
        const Vec3 at = w.PlaceShapePoint(s.CenterX, s.CenterY, s.CenterZ);
        sphere_index.Add(at.x, at.y, static_cast<int32_t>(spheres.size()));
        spheres.push_back({static_cast<int32_t>(k), &s, at});
      }
    start_index.Add(w.X0, w.Y0, static_cast<int32_t>(k));
  }
  first_sphere[list.size()] = static_cast<int32_t>(spheres.size());
  sphere_index.Sort();
  start_index.Sort();

  // In list order, each wall's edges and then its corner, as JoinWallEdges and JoinWallCorners
  // would do them. Within one wall every write of a step sets the same value, so the order of
  // the pairs within it does not matter.
  for (size_t k = 0; k < list.size(); ++k) {
    ZRWall& w = *list[k];
    if (w.Def) {
      const int32_t value = EdgeValue(w);
      for (int32_t b = first_sphere[k]; b < first_sphere[k + 1]; ++b)
        sphere_index.Near(spheres[b].at.x, spheres[b].at.y, [&](int32_t a) {
          const Placed& pa = spheres[a];
          ZRWall& n = *list[pa.wall];
          if (!EdgeCandidate(n, w) || !SpheresMeet(pa.at, spheres[b].at)) return;
          SetWord(n, pa.sphere->Set, value);
          SetWord(w, spheres[b].sphere->Set, value);
        });
    }
    bool corner = false;
    start_index.Near(w.X1, w.Y1, [&](int32_t n) { corner = corner || CornerMeets(*list[n], w); });
    if (corner) w.ShapeSets[ZRWall::kSetCorner] = CornerValue(w);
  }
}
