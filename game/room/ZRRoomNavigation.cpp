// The room's navigation graph: nodes at the objects of the node template, each linked to the
// nodes it can see across the room's walls.
//
// Whether a wall stands between two nodes is always decided by SegmentCrossesWall, in floats,
// for each direction of the pair; the graph is exactly what testing every wall for every pair
// gives. To keep rooms with many nodes and walls quick to read, the walls are indexed on a grid
// laid over the nodes, and a pair tests only the walls that the float test could possibly
// report: those near the segment between them, plus the few for which rounding could make the
// answer arbitrary (see CandidateWalls below).
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/TavrelGlobals.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomListIO.h"

namespace {

// The test itself, inline for the graph's inner loop.
inline bool Crosses(const Vec3& a, const Vec3& b, float x0, float y0, float x1, float y1) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float wx = x1 - x0, wy = y1 - y0;
  const float ax = a.x - x0, ay = a.y - y0;
  const float d = dx * wy - dy * wx;
  if (d == 0.0f) return false;  // parallel segments never cross
  const float t = (wx * ay - wy * ax) / d;
  const float u = (dx * ay - dy * ax) / d;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

}  // namespace

bool ZRRoom::SegmentCrossesWall(const Vec3& a, const Vec3& b, const ZRWall& wall) {
  return Crosses(a, b, wall.X0, wall.Y0, wall.X1, wall.Y1);
}

namespace {

// How far the float test can stray from the geometry.
//
// Let e = 2^-24 be float's unit roundoff, A-B a pair of nodes and W0-W1 a wall of length |W|.
// Every product and difference in the test is right to within e of its size, and to within
// 2^-150 where a product underflows. If node A or node B lies farther from the wall's line than
// NearLine(X) = 4096 e (2 |X - W0| + 3.1 S + 1.01 |W|) (S the diagonal of the nodes' box), the
// pair and the wall meet at an angle bounded away from zero, and a crossing reported by the
// float test puts a point of the segment and a point of the wall within
// 0.003 |B - A| + 1.3e-40 / |W| of each other, plus the rounding of the inputs themselves (a
// few e times their magnitudes). A wall farther from the segment than that cannot block it and
// is skipped (kPairMargin and each wall's margin hold these with room to spare). When both
// ends lie within NearLine of the wall's line, the two are nearly one line and the test's
// answer is decided by rounding: such walls are always tested. The bound needs every product to
// stay finite, which holds while all coordinates are within kTameLimit; walls and nodes beyond
// it are tested for every pair.
constexpr double kRoundoff = 1.0 / 16777216.0;         // 2^-24
constexpr double kUnderflow = 1.401298464324817e-45;    // 2^-149, float's smallest step
constexpr double kTameLimit = 1e18;
constexpr double kNearFactor = 4096.0 * kRoundoff;
constexpr double kPairMargin = 0.01;         // of the pair's length; the bound is 0.003
constexpr double kUnderflowMargin = 4e-40;   // over the wall's length; the bound is 1.3e-40
constexpr double kAbsoluteMargin = 1e-18;
constexpr double kDoubleSlack = 1e-12;  // relative: the double arithmetic of the index itself

// The most wall tests one graph may take. Real rooms take a few thousand; a hostile file can
// line up every node and wall so that no index helps, and would then take minutes. Past the
// budget the remaining pairs are left unlinked (as if a wall stood between them), and the
// global log says so.
constexpr uint64_t kWallTestBudget = 40'000'000;

bool IsTame(double v) { return std::fabs(v) <= kTameLimit; }  // false for NaN and infinities

// A wall the graph has to consider: shown or fading, no NaN among its points (any NaN makes
// the float test answer false) and of some length (a wall of no length is never crossed).
bool Considered(const ZRWall& w) {
  if (w.FadeState == kFadeHidden) return false;
  if (std::isnan(w.X0) || std::isnan(w.Y0) || std::isnan(w.X1) || std::isnan(w.Y1)) return false;
  return !(w.X0 == w.X1 && w.Y0 == w.Y1);
}

// The float test's first numerator (the wall's side of `a`), as SegmentCrossesWall computes it.
float SideOf(const Vec3& a, const ZRWall& w) {
  const float wx = w.X1 - w.X0, wy = w.Y1 - w.Y0;
  const float ax = a.x - w.X0, ay = a.y - w.Y0;
  return wx * ay - wy * ax;
}

struct IndexedWall {
  float fx0, fy0, fx1, fy1;  // the wall's own points, for the test
  double x0, y0, x1, y1;
  double length;
  double margin;  // how far from the wall the cells it is filed in reach
  // Its box grown by the margin.
  double min_x, min_y, max_x, max_y;
};

double Hypot(double x, double y) { return std::sqrt(x * x + y * y); }  // no float can overflow it

// Walls filed on a uniform grid over a rectangle, with counts summed over every rectangle of
// cells, so that a query skips empty stretches at once.
class WallGrid {
 public:
  WallGrid(double min_x, double min_y, double max_x, double max_y, int32_t target_cells) {
    ox_ = min_x;
    oy_ = min_y;
    const double extent = std::max(max_x - min_x, max_y - min_y);
    const double side = std::ceil(std::sqrt(static_cast<double>(std::max(target_cells, 1))));
    cell_ = extent > 0.0 ? extent / side : 1.0;
    inverse_ = 1.0 / cell_;
    cols_ = std::max(1, static_cast<int32_t>(std::min(side, std::ceil((max_x - min_x) * inverse_))) + 1);
    rows_ = std::max(1, static_cast<int32_t>(std::min(side, std::ceil((max_y - min_y) * inverse_))) + 1);
  }

  // Files wall k in every cell that holds a point within `margin` of it. All walls are filed
  // by Add, then Finish, then the grid is only queried.
  void Count(const IndexedWall& w) {
    if (start_.empty()) start_.assign(static_cast<size_t>(cols_ * rows_) + 1, 0);
    Cover(w.x0, w.y0, w.x1, w.y1, w.margin, [&](int32_t c, int32_t r0, int32_t r1) {
      for (int32_t r = r0; r <= r1; ++r) ++start_[Cell(c, r) + 1];
      return false;
    });
  }
  void Add(const IndexedWall& w, int32_t k) {
    if (fill_.empty()) {
      for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
      walls_.resize(start_.back());
      fill_.assign(start_.begin(), start_.end() - 1);
    }
    Cover(w.x0, w.y0, w.x1, w.y1, w.margin, [&](int32_t c, int32_t r0, int32_t r1) {
      for (int32_t r = r0; r <= r1; ++r) walls_[fill_[Cell(c, r)]++] = k;
      return false;
    });
  }
  void Finish() {
    if (start_.empty()) start_.assign(static_cast<size_t>(cols_ * rows_) + 1, 0);
    // Summed counts: sum_[(r + 1) (cols + 1) + c + 1] = walls filed in columns <= c, rows <= r.
    sum_.assign(static_cast<size_t>((cols_ + 1) * (rows_ + 1)), 0);
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t c = 0; c < cols_; ++c) {
        const int32_t cell = Cell(c, r);
        sum_[Sum(c + 1, r + 1)] =
            (start_[cell + 1] - start_[cell]) + sum_[Sum(c, r + 1)] + sum_[Sum(c + 1, r)] - sum_[Sum(c, r)];
      }
  }

  // Calls visit(k) for every wall filed in a cell that holds a point within `margin` of the
  // segment (a wall may come more than once). visit answers true to stop.
  template <class Visit>
  void Query(double x0, double y0, double x1, double y1, double margin, Visit&& visit) const {
    if (walls_.empty()) return;
    const int32_t c0 = First((std::min(x0, x1) - margin - ox_) * inverse_, cols_);
    const int32_t c1 = Last((std::max(x0, x1) + margin - ox_) * inverse_, cols_);
    const int32_t r0 = First((std::min(y0, y1) - margin - oy_) * inverse_, rows_);
    const int32_t r1 = Last((std::max(y0, y1) + margin - oy_) * inverse_, rows_);
    if (c0 > c1 || r0 > r1 || Filed(c0, c1, r0, r1) == 0) return;
    Cover(x0, y0, x1, y1, margin, [&](int32_t c, int32_t first, int32_t last) {
      if (Filed(c, c, first, last) == 0) return false;
      for (int32_t r = first; r <= last; ++r) {
        const int32_t cell = Cell(c, r);
        for (int32_t i = start_[cell]; i < start_[cell + 1]; ++i)
          if (visit(walls_[i])) return true;
      }
      return false;
    });
  }

 private:
  int32_t Cell(int32_t c, int32_t r) const { return r * cols_ + c; }
  int32_t Sum(int32_t c, int32_t r) const { return r * (cols_ + 1) + c; }
  int32_t Filed(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const {
    return sum_[Sum(c1 + 1, r1 + 1)] - sum_[Sum(c0, r1 + 1)] - sum_[Sum(c1 + 1, r0)] + sum_[Sum(c0, r0)];
  }

  // Calls visit(column, first row, last row) for every column of the grid that holds a point
  // within `margin` of the segment, with the rows of that column that do; visit answers true
  // to stop.
  template <class Visit>
  bool Cover(double x0, double y0, double x1, double y1, double margin, Visit&& visit) const {
    if (x0 > x1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    const double slope = x1 > x0 ? (y1 - y0) / (x1 - x0) : 0.0;
    const int32_t c0 = First((x0 - margin - ox_) * inverse_, cols_), c1 = Last((x1 + margin - ox_) * inverse_, cols_);
    for (int32_t c = c0; c <= c1; ++c) {
      // The part of the segment within `margin` of the column, and its rows.
      const double sx0 = std::max(ox_ + c * cell_ - margin, x0);
      const double sx1 = std::max(sx0, std::min(ox_ + (c + 1) * cell_ + margin, x1));
      double ya = std::min(y0, y1), yb = std::max(y0, y1);
      if (x1 > x0) {
        ya = y0 + (sx0 - x0) * slope;
        yb = y0 + (sx1 - x0) * slope;
        if (ya > yb) std::swap(ya, yb);
      }
      const int32_t r0 = First((ya - margin - oy_) * inverse_, rows_);
      const int32_t r1 = Last((yb + margin - oy_) * inverse_, rows_);
      if (r0 <= r1 && visit(c, r0, r1)) return true;
    }
    return false;
  }

  // The first and the last of n cells that a range from v (in cells) on, or up to v, meets; a
  // range that misses the grid gives first > last.
  static int32_t First(double v, int32_t n) {
    if (!(v < n)) return n;  // NaN too
    return v < 0.0 ? 0 : static_cast<int32_t>(v);
  }
  static int32_t Last(double v, int32_t n) {
    if (!(v >= 0.0)) return -1;
    return v >= n ? n - 1 : static_cast<int32_t>(v);
  }

  double ox_, oy_, cell_, inverse_;
  int32_t cols_, rows_;
  std::vector<int32_t> start_;  // per cell, where its walls begin in walls_ (one more at the end)
  std::vector<int32_t> walls_;
  std::vector<int32_t> fill_;
  std::vector<int32_t> sum_;
};

}  // namespace

void ZRRoom::ClearNavigationGraph() {
  zr_room_io::DeleteList(NavNodes);
  NavNodeCount = 0;
}

void ZRRoom::BuildNavigationGraph() {
  ClearNavigationGraph();
  for (ZRObject* o = Objects; o != nullptr; o = o->Next) {
    if (o->TemplateIndex != ZRObject::kNavNodeTemplate) continue;
    auto* node = new ZRNavNode;
    node->Position = o->StartPosition;
    node->Next = NavNodes;
    NavNodes = node;
    ++NavNodeCount;
  }

  std::vector<ZRNavNode*> nodes;
  for (ZRNavNode* n = NavNodes; n != nullptr; n = n->Next) {
    n->Index = static_cast<int32_t>(nodes.size());
    nodes.push_back(n);
  }
  const size_t n = nodes.size();
  if (n < 2) return;

  // Nodes: NaN ones are crossed by nothing; untamed ones test every wall.
  enum NodeClass : uint8_t { kTame, kUntamed, kNaN };
  std::vector<uint8_t> node_class(n);
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0, reach = 0;  // reach: largest |coordinate|
  bool any_tame = false;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = nodes[i]->Position;
    if (std::isnan(p.x) || std::isnan(p.y)) {
      node_class[i] = kNaN;
    } else if (!IsTame(p.x) || !IsTame(p.y)) {
      node_class[i] = kUntamed;
    } else {
      node_class[i] = kTame;
      if (!any_tame) {
        min_x = max_x = p.x;
        min_y = max_y = p.y;
        any_tame = true;
      }
      min_x = std::min<double>(min_x, p.x);
      max_x = std::max<double>(max_x, p.x);
      min_y = std::min<double>(min_y, p.y);
      max_y = std::max<double>(max_y, p.y);
      reach = std::max({reach, std::fabs(static_cast<double>(p.x)), std::fabs(static_cast<double>(p.y))});
    }
  }
  const double span = Hypot(max_x - min_x, max_y - min_y) * (1.0 + kDoubleSlack);

  // Walls: tame ones go on the grid, the others are tested for every pair.
  std::vector<const ZRWall*> all;
  std::vector<IndexedWall> tame;
  std::vector<const ZRWall*> untamed;
  for (const ZRWall* w = Walls; w != nullptr; w = w->Next) {
    if (!Considered(*w)) continue;
    all.push_back(w);
    const double x0 = w->X0, y0 = w->Y0, x1 = w->X1, y1 = w->Y1;
    const double length = Hypot(x1 - x0, y1 - y0);
    if (IsTame(x0) && IsTame(y0) && IsTame(x1) && IsTame(y1)) {
      const double magnitude = std::fabs(x0) + std::fabs(y0) + std::fabs(x1) + std::fabs(y1);
      const double margin = 8.0 * kRoundoff * (2.0 * magnitude + 2.0 * reach + 2.0 * span) +
                            kUnderflowMargin / length + kAbsoluteMargin +
                            kDoubleSlack * (magnitude + reach + span);
      tame.push_back({w->X0, w->Y0, w->X1, w->Y1, x0, y0, x1, y1, length, margin, std::min(x0, x1) - margin, std::min(y0, y1) - margin,
                      std::max(x0, x1) + margin, std::max(y0, y1) + margin});
    } else {
      untamed.push_back(w);
    }
  }

  // Per tame node: the tame walls whose line passes near it, and the untamed walls that may
  // block a segment starting at it (a wall whose side of the node overflows never does).
  std::vector<std::vector<int32_t>> near_line(n);
  std::vector<std::vector<const ZRWall*>> untamed_from(n);
  for (size_t i = 0; i < n; ++i) {
    if (node_class[i] != kTame) continue;
    const Vec3& p = nodes[i]->Position;
    for (size_t k = 0; k < tame.size(); ++k) {
      const IndexedWall& w = tame[k];
      const double wx = w.x1 - w.x0, wy = w.y1 - w.y0;
      const double ax = p.x - w.x0, ay = p.y - w.y0;
      const double off_line = std::fabs(wx * ay - wy * ax) / w.length;
      const double near = kNearFactor * (2.0 * Hypot(ax, ay) + 3.1 * span + 1.01 * w.length) +
                          64.0 * kUnderflow / w.length;
      if (off_line <= near * 1.001) near_line[i].push_back(static_cast<int32_t>(k));
    }
    for (const ZRWall* w : untamed)
      if (std::isfinite(SideOf(p, *w))) untamed_from[i].push_back(w);
  }

  // The grid over the tame nodes, reaching as far as any pair's margin.
  const double grid_margin = kPairMargin * span * 1.01 + kAbsoluteMargin + kDoubleSlack * (reach + span);
  WallGrid grid(min_x - grid_margin, min_y - grid_margin, max_x + grid_margin, max_y + grid_margin,
                static_cast<int32_t>(std::min<size_t>(tame.size() + 1, 16384)));
  if (any_tame) {
    for (const IndexedWall& w : tame) grid.Count(w);
    for (size_t k = 0; k < tame.size(); ++k) grid.Add(tame[k], static_cast<int32_t>(k));
  }
  grid.Finish();

  std::vector<uint32_t> seen(tame.size(), 0);
  uint32_t stamp = 0;
  std::vector<std::vector<ZRNavNode*>> sees(n);
  uint64_t wall_tests = 0;
  bool cut_short = false;
  for (size_t i = 0; i < n; ++i) {
    ZRNavNode* a = nodes[i];
    for (size_t j = i + 1; j < n; ++j) {
      ZRNavNode* b = nodes[j];
      bool ab = false, ba = false;  // blocked from a to b, from b to a
      const auto test = [&](float x0, float y0, float x1, float y1) {
        if (++wall_tests > kWallTestBudget) {
          cut_short = true;
          ab = ba = true;
          return true;
        }
        if (!ab) ab = Crosses(a->Position, b->Position, x0, y0, x1, y1);
        if (!ba) ba = Crosses(b->Position, a->Position, x0, y0, x1, y1);
        return ab && ba;
      };
      const auto test_wall = [&](const ZRWall& w) { return test(w.X0, w.Y0, w.X1, w.Y1); };
      if (cut_short) {
        ab = ba = true;
      } else if (node_class[i] == kNaN || node_class[j] == kNaN) {
        // Nothing is crossed.
      } else if (node_class[i] == kUntamed || node_class[j] == kUntamed) {
        for (const ZRWall* w : all)
          if (test_wall(*w)) break;
      } else if (a->Position.x != b->Position.x || a->Position.y != b->Position.y) {
        // (Two nodes at one place in the plane see each other: the test's D is 0.)
        if (++stamp == 0) {
          std::fill(seen.begin(), seen.end(), 0);
          stamp = 1;
        }
        const auto test_tame = [&](int32_t k) {
          if (seen[k] == stamp) return false;
          seen[k] = stamp;
          const IndexedWall& w = tame[k];
          return test(w.fx0, w.fy0, w.fx1, w.fy1);
        };
        // Walls on the pair's own line.
        const std::vector<int32_t>& la = near_line[i];
        const std::vector<int32_t>& lb = near_line[j];
        for (size_t p = 0, q = 0; p < la.size() && q < lb.size() && !(ab && ba);) {
          if (la[p] < lb[q]) {
            ++p;
          } else if (lb[q] < la[p]) {
            ++q;
          } else {
            test_tame(la[p]);
            ++p;
            ++q;
          }
        }
        // Untamed walls, per direction.
        wall_tests += untamed_from[i].size() + untamed_from[j].size();
        for (size_t k = 0; k < untamed_from[i].size() && !ab; ++k)
          ab = SegmentCrossesWall(a->Position, b->Position, *untamed_from[i][k]);
        for (size_t k = 0; k < untamed_from[j].size() && !ba; ++k)
          ba = SegmentCrossesWall(b->Position, a->Position, *untamed_from[j][k]);
        // Walls near the segment.
        if (!(ab && ba)) {
          const double ax = a->Position.x, ay = a->Position.y, bx = b->Position.x, by = b->Position.y;
          const double margin = kPairMargin * Hypot(bx - ax, by - ay) + kAbsoluteMargin +
                                kDoubleSlack * (reach + span);
          // (A wall whose grown box misses the pair's is as far as a wall in no cell.)
          const double lo_x = std::min(ax, bx) - margin, hi_x = std::max(ax, bx) + margin;
          const double lo_y = std::min(ay, by) - margin, hi_y = std::max(ay, by) + margin;
          grid.Query(ax, ay, bx, by, margin, [&](int32_t k) {
            const IndexedWall& w = tame[k];
            if (++wall_tests > kWallTestBudget) return test(0.0f, 0.0f, 0.0f, 0.0f);  // out of budget
            if (seen[k] == stamp) return false;
            seen[k] = stamp;
            if (w.max_x < lo_x || w.min_x > hi_x || w.max_y < lo_y || w.min_y > hi_y) return false;
            return test(w.fx0, w.fy0, w.fx1, w.fy1);
          });
        }
      }
      if (!ab) sees[i].push_back(b);
      if (!ba) sees[j].push_back(a);
    }
  }

  if (cut_short) {
    char line[160];
    std::snprintf(line, sizeof line, "Room %.49s: too many walls to check between its navigation nodes; some nodes are left unlinked\n", Name);
    WriteGlobalLog(line);
  }

  // Neighbours in node-list order: for node i, the nodes before it were added while the
  // earlier nodes were visited, those after it in order afterwards.
  for (size_t i = 0; i < n; ++i) {
    ZRNavNode* a = nodes[i];
    a->Neighbours = std::move(sees[i]);
    a->Distances.reserve(a->Neighbours.size());
    for (const ZRNavNode* b : a->Neighbours) a->Distances.push_back(Distance(a->Position, b->Position));
  }
}
