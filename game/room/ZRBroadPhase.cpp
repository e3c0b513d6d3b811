// The collision pass's grid of objects or walls.
//
// Why the margin of AroundSphere is enough: Overlaps holds when fl(dx^2 + dy^2 + dz^2) <=
// fl(fl(ra + rb)^2) in single precision. Every term is at least 0, so fl(dx^2) alone is at
// most that bound, and undoing the roundings (the subtraction, the squares, the sum of the
// radii, each within a relative 2^-24, and the smallest floats within 1e-45 absolute) gives
// |bx - ax| <= (ra + rb)(1 + 2.4e-7) + 1e-22 for the exact coordinates; the same holds in y.
// The boxes are computed in double precision, within 2.2e-16 of their coordinates' size. A
// margin of 1e-6 x (r + |x| + |y|) + 1e-20 on each box covers both, so two spheres the test
// finds touching always have boxes that meet, and boxes that meet always share a cell: the
// cell of a coordinate is a monotone function of it, clamped to the grid at both ends.
#include "room/ZRBroadPhase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An item filed in more cells than this is answered to every query instead.
constexpr int32_t kMaxCellsPerItem = 64;
// The grid has at most this many cells per item filed, and at least this many in all.
constexpr double kCellsPerItem = 4.0;
constexpr double kMinCells = 64.0;
// The share of items at each side of the room that may lie beyond the grid's span.
constexpr double kStrays = 1.0 / 32.0;
// Spheres beyond this radius are answered everywhere (their squared reach may overflow).
constexpr float kMaxRadius = 1e6f;

void InsertAscending(std::vector<int32_t>& v, int32_t item) {
  if (v.empty() || v.back() < item) {
    v.push_back(item);
    return;
  }
  v.insert(std::lower_bound(v.begin(), v.end(), item), item);
}

void EraseAscending(std::vector<int32_t>& v, int32_t item) {
  auto it = std::lower_bound(v.begin(), v.end(), item);
  if (it != v.end() && *it == item) v.erase(it);
}

// Appends the items of an ascending list numbered above `after`.
void AppendAfter(const std::vector<int32_t>& v, int32_t after, std::vector<int32_t>* out) {
  out->insert(out->end(), std::upper_bound(v.begin(), v.end(), after), v.end());
}

// The value a fraction q of the way through the sorted values (reorders them).
double Quantile(std::vector<double>& v, double q) {
  auto at = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

}  // namespace

bool ZRBroadPhase::Sphere::SameAs(const Sphere& other) const {
  const float a[3] = {x, y, radius}, b[3] = {other.x, other.y, other.radius};
  return std::memcmp(a, b, sizeof a) == 0;
}

ZRBroadPhase::Box ZRBroadPhase::AroundSphere(const Sphere& s) {
  Box box;
  if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.radius) || s.radius > kMaxRadius) {
    box.everywhere = true;
    return box;
  }
  const double x = s.x, y = s.y, r = s.radius > 0.0f ? s.radius : 0.0f;
  const double reach = r + 1e-6 * (r + std::fabs(x) + std::fabs(y)) + 1e-20;
  box.x0 = x - reach;
  box.x1 = x + reach;
  box.y0 = y - reach;
  box.y1 = y + reach;
  return box;
}

int32_t ZRBroadPhase::CellIndex(double v, double origin, int32_t count) const {
  const double c = std::floor((v - origin) * per_cell_);
  if (!(c > 0.0)) return 0;
  if (c >= static_cast<double>(count - 1)) return count - 1;
  return static_cast<int32_t>(c);
}

ZRBroadPhase::Span ZRBroadPhase::SpanOf(const Box& box) const {
  Span s;
  if (box.everywhere) return s;
  s.x0 = CellIndex(box.x0, origin_x_, nx_);
  s.x1 = CellIndex(box.x1, origin_x_, nx_);
  s.y0 = CellIndex(box.y0, origin_y_, ny_);
  s.y1 = CellIndex(box.y1, origin_y_, ny_);
  s.everywhere = (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMaxCellsPerItem;
  return s;
}

void ZRBroadPhase::File(int32_t item, const Span& span) {
  if (span.everywhere) {
    InsertAscending(everywhere_, item);
    return;
  }
  for (int32_t y = span.y0; y <= span.y1; ++y)
    for (int32_t x = span.x0; x <= span.x1; ++x) {
      const int32_t c = y * nx_ + x;
      if (cells_[c].empty()) used_cells_.push_back(c);
      InsertAscending(cells_[c], item);
    }
}

void ZRBroadPhase::Unfile(int32_t item, const Span& span) {
  if (span.everywhere) {
    EraseAscending(everywhere_, item);
    return;
  }
  for (int32_t y = span.y0; y <= span.y1; ++y)
    for (int32_t x = span.x0; x <= span.x1; ++x) EraseAscending(cells_[y * nx_ + x], item);
}

void ZRBroadPhase::Build(const std::vector<Sphere>& spheres, bool enabled) {
  for (int32_t c : used_cells_) cells_[c].clear();
  used_cells_.clear();
  everywhere_.clear();
  count_ = static_cast<int32_t>(spheres.size());
  enabled_ = enabled;
  if (!enabled_) return;
  spheres_ = spheres;
  boxes_.clear();
  for (const Sphere& s : spheres) boxes_.push_back(AroundSphere(s));
  const std::vector<Box>& boxes = boxes_;

  // Cells as wide as the middle item, over the room where most items lie (a few strays far
  // off are filed in the edge cells), unless that would make too many of them.
  sizes_.clear();
  xs_.clear();
  ys_.clear();
  for (const Box& b : boxes) {
    if (b.everywhere) continue;
    sizes_.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
    xs_.push_back(0.5 * (b.x0 + b.x1));
    ys_.push_back(0.5 * (b.y0 + b.y1));
  }
  origin_x_ = origin_y_ = 0.0;
  nx_ = ny_ = 1;
  cell_ = per_cell_ = 1.0;
  if (!sizes_.empty()) {
    cell_ = Quantile(sizes_, 0.5);
    if (!(cell_ > 0.0)) cell_ = 1.0;
    origin_x_ = Quantile(xs_, kStrays);
    origin_y_ = Quantile(ys_, kStrays);
    const double w = Quantile(xs_, 1.0 - kStrays) - origin_x_, h = Quantile(ys_, 1.0 - kStrays) - origin_y_;
    const double limit = kMinCells + kCellsPerItem * static_cast<double>(count_);
    for (;;) {
      const double cells = (std::floor(w / cell_) + 1.0) * (std::floor(h / cell_) + 1.0);
      if (cells <= limit) break;
      cell_ *= std::max(1.25, std::sqrt(cells / limit));
    }
    per_cell_ = 1.0 / cell_;
    nx_ = static_cast<int32_t>(std::floor(w / cell_)) + 1;
    ny_ = static_cast<int32_t>(std::floor(h / cell_)) + 1;
  }
  cells_.resize(static_cast<size_t>(nx_) * static_cast<size_t>(ny_));
  spans_.resize(boxes.size());
  for (int32_t i = 0; i < count_; ++i) {
    spans_[i] = SpanOf(boxes[i]);
    File(i, spans_[i]);
  }
}

bool ZRBroadPhase::Update(int32_t item, const Sphere& sphere) {
  if (!enabled_ || item < 0 || item >= count_ || spheres_[item].SameAs(sphere)) return false;
  spheres_[item] = sphere;
  boxes_[item] = AroundSphere(sphere);
  const Span now = SpanOf(boxes_[item]);
  const Span& was = spans_[item];
  if (now.everywhere == was.everywhere &&
      (now.everywhere || (now.x0 == was.x0 && now.x1 == was.x1 && now.y0 == was.y0 && now.y1 == was.y1)))
    return true;
  Unfile(item, was);
  File(item, now);
  spans_[item] = now;
  return true;
}

void ZRBroadPhase::Query(const Sphere& sphere, int32_t after, std::vector<int32_t>* out) const {
  out->clear();
  const Box box = AroundSphere(sphere);
  if (!enabled_ || box.everywhere) {
    for (int32_t i = std::max(after + 1, 0); i < count_; ++i) out->push_back(i);
    return;
  }
  const Span s = SpanOf(box);
  const auto meets = [&](int32_t item) {
    const Box& b = boxes_[item];
    return b.everywhere || (b.x0 <= box.x1 && box.x0 <= b.x1 && b.y0 <= box.y1 && box.y0 <= b.y1);
  };
  int32_t lists = 0;
  for (int32_t y = s.y0; y <= s.y1; ++y)
    for (int32_t x = s.x0; x <= s.x1; ++x) {
      const std::vector<int32_t>& cell = cells_[y * nx_ + x];
      if (cell.empty() || cell.back() <= after) continue;
      const size_t before = out->size();
      for (auto it = std::upper_bound(cell.begin(), cell.end(), after); it != cell.end(); ++it)
        if (meets(*it)) out->push_back(*it);
      lists += out->size() > before;
    }
  if (!everywhere_.empty() && everywhere_.back() > after) {
    AppendAfter(everywhere_, after, out);
    ++lists;
  }
  if (lists > 1) {
    std::sort(out->begin(), out->end());
    out->erase(std::unique(out->begin(), out->end()), out->end());
  }
}
