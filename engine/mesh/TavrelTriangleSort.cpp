// The triangle order of the exchange procedure, computed without the exchanges.
//
// How the procedure moves triangles. At place j the triangle held there is carried along the
// rest of the list: on meeting a strictly deeper triangle it is put down in that one's place
// and the deeper one is carried on; the deepest (its first copy) ends at place j. So one pass
// takes the first deepest triangle out to the front, and each carried triangle jumps forward
// over the run of triangles no deeper than itself that followed it.
//
// Fix a depth v and look only at the triangles of depth v or more: how they move among
// themselves does not depend on the shallower ones, so the passes that take out the D deeper
// triangles act on that sublist alone. Write it as runs of depth-v triangles between the deeper
// ones: R0 H R1 H ... H RD. While deeper triangles remain, each pass removes the first H: when
// R0 is not empty its first triangle is carried to the first H's place (R0 turns left by one),
// and then R0 and R1 become one run. Once every deeper triangle is out, the depth-v triangles
// come out in the order that run holds, and nothing moves among them any more.
//
// So per depth: a queue that turns by one each pass and takes in the next run behind its end.
// The turns between two runs are done at once (modulo the queue's length), and where each run
// goes in is settled afterwards, offline, with a Fenwick tree over the final places.
#include "mesh/TavrelTriangleSort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Counts over positions 0..n-1: add, prefix sums, and the place of the k-th counted one.
class Fenwick {
 public:
  explicit Fenwick(int32_t n) : tree_(static_cast<size_t>(n) + 1, 0) {}
  void Add(int32_t i, int32_t v) {
    for (size_t x = static_cast<size_t>(i) + 1; x < tree_.size(); x += x & (~x + 1)) tree_[x] += v;
  }
  // The sum over positions [0, i).
  int32_t Prefix(int32_t i) const {
    int32_t s = 0;
    for (size_t x = static_cast<size_t>(i); x > 0; x -= x & (~x + 1)) s += tree_[x];
    return s;
  }
  // The position of the k-th (from 1) counted element.
  int32_t Find(int32_t k) const {
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step; step >>= 1) {
      if (pos + step < tree_.size() && tree_[pos + step] < k) {
        pos += step;
        k -= tree_[pos];
      }
    }
    return static_cast<int32_t>(pos);
  }

 private:
  std::vector<int32_t> tree_;
};

}  // namespace

std::vector<int32_t> ExchangeSortOrder(const float* depth, int32_t count) {
  int32_t n = std::max<int32_t>(count, 0);
  std::vector<float> d(depth, depth + n);
  std::vector<int32_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t k = j + 1; k < n; ++k) {
      if (d[j] < d[k]) {
        std::swap(d[j], d[k]);
        std::swap(order[j], order[k]);
      }
    }
  }
  return order;
}

std::vector<int32_t> DepthSortOrder(const float* depth, int32_t count) {
  int32_t n = std::max<int32_t>(count, 0);
  if (std::any_of(depth, depth + n, [](float z) { return std::isnan(z); })) return ExchangeSortOrder(depth, n);

  // Deepest first; within one depth, in the list's order.
  std::vector<int32_t> by_depth(static_cast<size_t>(n));
  std::iota(by_depth.begin(), by_depth.end(), 0);
  std::sort(by_depth.begin(), by_depth.end(), [&](int32_t a, int32_t b) {
    if (depth[a] != depth[b]) return depth[a] > depth[b];
    return a < b;
  });

  std::vector<int32_t> order;
  order.reserve(static_cast<size_t>(n));
  Fenwick deeper(n);  // the triangles of the depths already placed
  std::vector<int32_t> insert_at;
  std::vector<int32_t> placed;
  for (int32_t first = 0; first < n;) {
    int32_t last = first + 1;
    while (last < n && depth[by_depth[last]] == depth[by_depth[first]]) ++last;
    const int32_t m = last - first;
    const int64_t deeper_count = first;
    if (m == 1) {  // no tie: nothing to settle
      order.push_back(by_depth[first]);
      deeper.Add(by_depth[first], 1);
      first = last;
      continue;
    }

    // The queue: `size` triangles, the front at index `front` of its straight-line form. Each
    // run goes in just before the front, at the index the queue had then.
    insert_at.assign(static_cast<size_t>(m), 0);
    int64_t size = 0, front = 0, passes = 0;
    for (int32_t i = first; i < last;) {
      const int32_t run_pass = deeper.Prefix(by_depth[i]);  // deeper triangles before it
      int32_t end = i + 1;
      while (end < last && deeper.Prefix(by_depth[end]) == run_pass) ++end;
      if (size > 0) front = (front + (run_pass - passes)) % size;
      for (int32_t t = i; t < end; ++t) insert_at[t - first] = static_cast<int32_t>(front + (t - i));
      if (size > 0) front += end - i;
      size += end - i;
      passes = run_pass;
      i = end;
    }
    front = (front + (deeper_count - passes)) % size;

    // Later insertions push earlier ones back: settle the places from the last one in.
    Fenwick free_places(m);
    for (int32_t t = 0; t < m; ++t) free_places.Add(t, 1);
    placed.assign(static_cast<size_t>(m), 0);
    for (int32_t t = m - 1; t >= 0; --t) {
      int32_t place = free_places.Find(insert_at[t] + 1);
      free_places.Add(place, -1);
      placed[place] = by_depth[first + t];
    }
    for (int32_t r = 0; r < m; ++r) order.push_back(placed[(front + r) % m]);
    for (int32_t t = first; t < last; ++t) deeper.Add(by_depth[t], 1);
    first = last;
  }
  return order;
}
