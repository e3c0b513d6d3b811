// Line of sight against the walls, routes over the navigation graph and the automatic pilot.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/ZRGameResources.h"
#include "room/ZRAvatar.h"
#include "room/ZRRoom.h"
#include "room/ZRWallDef.h"

bool ZRRoom::HasClearLine(const Vec3& a, const Vec3& b) const {
  for (const ZRWall* w = Walls; w != nullptr; w = w->Next)
    if (w->FadeState == kFadeShown && w->DefIndex != ZRWallDef::kBeamWall && SegmentCrossesWall(a, b, *w))
      return false;
  return true;
}

bool ZRRoom::HasLineOfSight(const Vec3& a, const Vec3& b) const {
  for (const ZRWall* w = Walls; w != nullptr; w = w->Next)
    if (w->FadeState != kFadeHidden && SegmentCrossesWall(a, b, *w)) return false;
  return true;
}

ZRNavNode* ZRRoom::FindNearestNavNode(const Vec3& p) const {
  float best_distance = 9999999.0f;
  ZRNavNode* best = nullptr;
  for (ZRNavNode* n = NavNodes; n != nullptr; n = n->Next) {
    const float d = Distance(n->Position, p);
    if (d < best_distance && HasLineOfSight(n->Position, p)) {  // (the cheaper test first)
      best_distance = d;
      best = n;
    }
  }
  return best;
}

namespace {

// The route search's fixed storage: at most 50 routes of at most 50 nodes each. A route that is
// full is not extended (a room of more than 49 nodes may hold routes that long).
constexpr int kMaxRoutes = 50;
constexpr int kMaxRouteLength = 50;
// Expansions before the search gives up and answers no route. The search does not remember
// the nodes it has expanded, so a dense graph may expand a node again along every cheaper
// detour; in rooms of up to 49 nodes it ends in far fewer steps.
constexpr int kMaxExpansions = 5000;

struct Route {
  ZRNavNode* Nodes[kMaxRouteLength];
  int32_t Length;
  float Cost;
  bool Repeats;   // holds some node twice
  int32_t End;    // the route search's number of its last node (-1: none)
  uint64_t Mask;  // bit (Index mod 64) of each node it holds: a node whose bit is clear is not in it
};

uint64_t MaskBit(const ZRNavNode* n) { return uint64_t{1} << (static_cast<uint32_t>(n->Index) & 63u); }

// Costs in a total order: a NaN cost (from damaged node positions) counts as the highest.
bool Cheaper(float a, float b) { return a < b || (std::isnan(b) && !std::isnan(a)); }
// The same order as plain numbers: a < b exactly when Cheaper(a, b).
double CostKey(float c) {
  if (std::isnan(c)) return HUGE_VAL;
  return std::isinf(c) && c > 0.0f ? 1e308 : static_cast<double>(c);
}

// The routes in list order, as slots of a pool of kMaxRoutes + 1 (room for the route being
// extended while the list is full).
class RouteList {
 public:
  RouteList() {
    for (int i = 0; i <= kMaxRoutes; ++i) free_[i] = kMaxRoutes - i;
    free_count_ = kMaxRoutes + 1;
  }
  int32_t Count() const { return count_; }
  Route& At(int32_t position) { return pool_[order_[position]]; }

  // A new route at the end, or in place of the last when the list is full.
  Route& Append() {
    if (count_ == kMaxRoutes) return pool_[order_[count_ - 1]];
    order_[count_++] = free_[--free_count_];
    return pool_[order_[count_ - 1]];
  }
  // Takes the first route out (the others move up); it stays valid until Release.
  int32_t TakeFirst() {
    const int32_t slot = order_[0];
    std::copy(order_ + 1, order_ + count_, order_);
    --count_;
    return slot;
  }
  Route& Slot(int32_t slot) { return pool_[slot]; }
  void Release(int32_t slot) { free_[free_count_++] = slot; }

  // Keeps the routes for which keep(route) holds, in order.
  template <class Keep>
  void Filter(Keep&& keep) {
    int32_t kept = 0;
    for (int32_t p = 0; p < count_; ++p) {
      if (keep(p, pool_[order_[p]]))
        order_[kept++] = order_[p];
      else
        Release(order_[p]);
    }
    count_ = kept;
  }
  // For each position from the front to the last but one, the first route of lowest cost at
  // or behind it is swapped into it.
  //
  // The routes up to the first that costs less than the one before it form a run in order
  // (usually every route but the new ones: the last sort left them so, taking routes out keeps
  // the order, and new routes come last). While the position being filled lies in that run, no route of the run behind it is
  // cheaper, so the lowest at or behind it is itself unless the routes behind the run hold a
  // cheaper one, and then it is the first of their lowest: the swaps only ever trade a place
  // of the run for one behind it. Keeping the lowest behind the run at hand gives the same
  // swaps as scanning every route behind each position.
  void Sort() {
    double cost[kMaxRoutes];  // CostKey by position, swapped along with the routes
    for (int32_t p = 0; p < count_; ++p) cost[p] = CostKey(pool_[order_[p]].Cost);
    int32_t run = 1;
    while (run < count_ && !(cost[run] < cost[run - 1])) ++run;
    if (run >= count_) return;  // all in order: every position keeps its route
    const auto first_lowest = [&](int32_t from) {
      int32_t lowest = from;
      for (int32_t q = from + 1; q < count_; ++q)
        if (cost[q] < cost[lowest]) lowest = q;
      return lowest;
    };
    int32_t p = 0;
    for (int32_t behind = first_lowest(run); p < run; ++p) {
      if (!(cost[behind] < cost[p])) continue;
      Swap(p, behind, cost);
      behind = first_lowest(run);
    }
    for (; p + 1 < count_; ++p) {
      const int32_t lowest = first_lowest(p);
      if (lowest != p) Swap(p, lowest, cost);
    }
  }

 private:
  void Swap(int32_t p, int32_t q, double* cost) {
    std::swap(order_[p], order_[q]);
    std::swap(cost[p], cost[q]);
  }

  Route pool_[kMaxRoutes + 1];
  int32_t order_[kMaxRoutes];
  int32_t count_ = 0;
  int32_t free_[kMaxRoutes + 1];
  int32_t free_count_;
};

// Whether the route holds the node: looked for from the route's end, where a step back to the
// node before the last is found at once.
bool Contains(const Route& r, const ZRNavNode* node) {
  if ((r.Mask & MaskBit(node)) == 0) return false;
  for (int32_t k = r.Length - 1; k >= 0; --k)
    if (r.Nodes[k] == node) return true;
  return false;
}

}  // namespace

ZRNavNode* ZRRoom::FindPath(const Vec3& from, const Vec3& to) const {
  ZRNavNode* start = FindNearestNavNode(from);
  ZRNavNode* goal = FindNearestNavNode(to);
  if (start == nullptr || goal == nullptr) return nullptr;
  if (start == goal) return goal;

  // Per node (by Index): the routes' marks for this step.
  int32_t best_at[kMaxNavNodes];
  int32_t stamp_of[kMaxNavNodes];
  const int32_t node_count = std::min(NavNodeCount, kMaxNavNodes);
  std::fill(stamp_of, stamp_of + node_count, -1);
  const auto index_of = [&](const ZRNavNode* n) {
    return n->Index >= 0 && n->Index < node_count ? n->Index : -1;
  };

  RouteList routes;
  Route& first = routes.Append();
  first.Nodes[0] = start;
  first.Length = 1;
  first.Cost = 0.0f;
  first.Repeats = false;
  first.Mask = MaskBit(start);
  first.End = index_of(start);

  for (int32_t step = 0; step < kMaxExpansions; ++step) {
    // 1. The first route is taken out; 2. each neighbour of its last node extends it.
    const int32_t slot = routes.TakeFirst();
    const Route& r = routes.Slot(slot);
    const ZRNavNode* last = r.Nodes[r.Length - 1];
    if (r.Length < kMaxRouteLength) {
      for (size_t k = 0; k < last->Neighbours.size(); ++k) {
        ZRNavNode* next = last->Neighbours[k];
        Route& extended = routes.Append();
        std::copy(r.Nodes, r.Nodes + r.Length, extended.Nodes);
        extended.Nodes[r.Length] = next;
        extended.Length = r.Length + 1;
        extended.Cost = r.Cost + last->Distances[k];
        extended.Repeats = Contains(r, next);
        extended.Mask = r.Mask | MaskBit(next);
        extended.End = index_of(next);
      }
    }
    routes.Release(slot);

    // 3. Routes that visit a node twice go (only the new ones can); 4. of two routes to the
    // same node the costlier goes, of two equally costly ones the one nearer the front.
    routes.Filter([](int32_t, const Route& route) { return !route.Repeats; });
    for (int32_t p = 0; p < routes.Count(); ++p) {
      const int32_t i = routes.At(p).End;
      if (i >= 0 && stamp_of[i] != step) {
        stamp_of[i] = step;
        best_at[i] = p;
      } else if (i >= 0) {
        const Route& kept = routes.At(best_at[i]);
        const Route& other = routes.At(p);
        if (!Cheaper(kept.Cost, other.Cost)) best_at[i] = p;  // cheaper, or as cheap and later
      }
    }
    routes.Filter([&](int32_t p, const Route& route) { return route.End < 0 || best_at[route.End] == p; });
    // 5. Cheapest first.
    routes.Sort();
    // 6. No route left: none leads there; 7. the first route that reaches the goal answers
    // the node to head for.
    if (routes.Count() == 0) return nullptr;
    const Route& best = routes.At(0);
    if (Contains(best, goal)) return HasLineOfSight(from, best.Nodes[1]->Position) ? best.Nodes[1] : best.Nodes[0];
  }
  return nullptr;
}

bool ZRRoom::IsSpotFree(const ZRObject* object) const {
  for (const ZRObject* o = Objects; o != nullptr; o = o->Next)
    if (o->TemplateIndex != 118 && o->Body.Overlaps(object->Body)) return false;
  return true;
}

void ZRRoom::UpdateSpecialMode() {
  const ZRGameResources* resources = GetZRGameResources();
  ZRAvatar* avatar = resources ? resources->Avatar : nullptr;
  if (avatar == nullptr) return;
  switch (avatar->ActionState) {
    case kActionAsleep:  // the state the pilot finds the avatar in
      avatar->Timer = 0.5f;
      avatar->ActionState = kPilotPushOff;
      ApplyPlayerGravity(avatar, 0.0f);
      break;
    case kPilotPushOff:
      if (avatar->Timer <= 0.0f) avatar->ActionState = kPilotSteer;
      ApplyPlayerGravity(avatar, -1.0f);
      break;
    case kPilotSteer: {
      // The goal: the last open gate, or, before any gate, the last point star alive.
      for (const ZRWall* w = Walls; w != nullptr; w = w->Next)
        if (w->Type == kWallOpenGate) avatar->Goal = Vec3((w->X0 + w->X1) / 2.0f, (w->Y0 + w->Y1) / 2.0f, 0.0f);
      for (const ZRObject* o = Objects; o != nullptr; o = o->Next)
        if (o->TemplateIndex == 116 && o->Health > 0.0f) avatar->Goal = o->Body.Position;
      // The pull that gravity would put on the avatar now.
      const Vec3 at = avatar->Body.Position;
      Vec3 pull{};
      for (const ZRObject* o = Objects; o != nullptr; o = o->Next) {
        if (!FeelsGravity(avatar, o)) continue;
        const Vec3 d = o->Body.Position - at;
        pull += Normalize(d) * (avatar->Body.Mass * o->Body.Mass * GravityFactor / std::max(LengthSq(d), 0.25f));
      }
      // The cosine between the course correction and the pull: pull when it helps, push when
      // it would hurt.
      const Vec3 to_goal = Normalize(avatar->Goal - at);
      const Vec3 heading = Normalize(avatar->Body.Velocity);
      const float c = Dot(Normalize(to_goal - heading), Normalize(pull));
      if (LengthSq(avatar->Body.Velocity) < 2.0f && (c < 0.01f || c > 0.99f)) {
        avatar->Timer = 0.5f;
        avatar->ActionState = kPilotPushOff;
      }
      ApplyPlayerGravity(avatar, c);
      break;
    }
    default:
      ApplyPlayerGravity(avatar, 0.0f);
      break;
  }
}
