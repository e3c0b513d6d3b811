// The collision pass's broad phase: a uniform grid over the room's plane on which items (the
// objects or the walls of a room, numbered by their place in their list) are filed by the box
// their body can touch. A query answers, in list order, every item after a given one whose box
// may meet the query's box. It never leaves out an item whose body the exact sphere test
// (TavrelPhysicsBody::Overlaps, rounding included) finds touching the query's, so a pass that
// tests only the items answered, in the order answered, does exactly what testing every item
// in list order would do.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Vector.h"

class ZRBroadPhase {
 public:
  // What the grid reads of a body: its centre in the room's plane and its radius.
  struct Sphere {
    float x = 0.0f, y = 0.0f, radius = 0.0f;
    static Sphere Of(const Vec3& centre, float radius) { return Sphere{centre.x, centre.y, radius}; }
    // The same bits (so a NaN equals itself).
    bool SameAs(const Sphere& other) const;
  };

  // Files items 0 to spheres.size() - 1, item i by spheres[i], on a grid whose cells suit
  // them. Disabled (`enabled` false), nothing is filed and every query answers every item:
  // the full pass the pruned one is measured against.
  void Build(const std::vector<Sphere>& spheres, bool enabled);
  // Item `item` (filed by Build) is now `sphere`; answers whether it had changed.
  bool Update(int32_t item, const Sphere& sphere);
  // Into `out` (cleared first), in ascending order and each once: every item numbered above
  // `after` that may touch `sphere`.
  void Query(const Sphere& sphere, int32_t after, std::vector<int32_t>* out) const;

 private:
  // The box in x and y that a sphere reaches, widened by a margin that covers the rounding of
  // the overlap test (relative to the radius) and of the box's own arithmetic (relative to the
  // coordinates). A sphere the grid cannot place (a coordinate or the radius not finite, or a
  // radius beyond 1e6, whose squared reach may overflow) is `everywhere`: every query answers
  // it, and a query with it answers every item.
  struct Box {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool everywhere = false;
  };
  static Box AroundSphere(const Sphere& sphere);
  struct Span {  // the cells an item is filed in; none when it is everywhere
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool everywhere = true;
  };
  Span SpanOf(const Box& box) const;
  int32_t CellIndex(double v, double origin, int32_t count) const;
  void File(int32_t item, const Span& span);
  void Unfile(int32_t item, const Span& span);

  bool enabled_ = false;
  int32_t count_ = 0;
  double cell_ = 1.0, per_cell_ = 1.0;
  double origin_x_ = 0.0, origin_y_ = 0.0;
  int32_t nx_ = 0, ny_ = 0;
  std::vector<std::vector<int32_t>> cells_;  // nx_ x ny_, each ascending
  std::vector<int32_t> used_cells_;          // cells holding items, to empty on the next Build
  std::vector<int32_t> everywhere_;          // ascending
  std::vector<Sphere> spheres_;              // by item, as filed
  std::vector<Span> spans_;                  // by item
  std::vector<Box> boxes_;                   // by item, as filed
  std::vector<double> sizes_, xs_, ys_;      // Build's scratch
};
