// The navigation graph built from an index over the walls is the graph that testing every wall
// for every pair of nodes gives, bit for bit, also where rounding decides and for damaged
// coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/rooms/RoomFixtures.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

// The graph as the plain definition gives it: for every node and every other node, in list
// order, every wall that is not hidden.
struct Expected {
  std::vector<std::vector<int>> neighbours;
  std::vector<std::vector<float>> distances;
};

Expected PairByPair(const ZRRoom& room) {
  std::vector<const ZRNavNode*> nodes;
  for (const ZRNavNode* n = room.NavNodes; n; n = n->Next) nodes.push_back(n);
  Expected e;
  e.neighbours.resize(nodes.size());
  e.distances.resize(nodes.size());
  for (size_t a = 0; a < nodes.size(); ++a)
    for (size_t b = 0; b < nodes.size(); ++b) {
      if (a == b) continue;
      bool clear = true;
      for (const ZRWall* w = room.Walls; w && clear; w = w->Next)
        if (w->FadeState != kFadeHidden && ZRRoom::SegmentCrossesWall(nodes[a]->Position, nodes[b]->Position, *w))
          clear = false;
      if (!clear) continue;
      e.neighbours[a].push_back(static_cast<int>(b));
      e.distances[a].push_back(Distance(nodes[a]->Position, nodes[b]->Position));
    }
  return e;
}

// Builds the graph and compares it with PairByPair; answers how many links it has.
size_t ExpectSameGraph(ZRRoom& room, const std::string& what) {
  room.BuildNavigationGraph();
  const Expected e = PairByPair(room);
  size_t links = 0, a = 0;
  for (const ZRNavNode* n = room.NavNodes; n; n = n->Next, ++a) {
    EXPECT_EQ(n->Index, static_cast<int32_t>(a)) << what;
    std::vector<int> got;
    for (const ZRNavNode* m : n->Neighbours) got.push_back(m->Index);
    EXPECT_EQ(got, e.neighbours[a]) << what << ": node " << a;
    EXPECT_EQ(n->Distances.size(), e.distances[a].size()) << what;
    for (size_t k = 0; k < e.distances[a].size() && k < n->Distances.size(); ++k)
      EXPECT_EQ(std::memcmp(&n->Distances[k], &e.distances[a][k], sizeof(float)), 0) << what;
    links += got.size();
  }
  return links;
}

// A small deterministic generator for the rooms below.
struct Draw {
  uint32_t state;
  float Unit() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float In(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Below(int n) { return static_cast<int>(Unit() * n) % n; }
};

void AddNode(ZRRoom& room, float x, float y, float z = 0) { AddObject(room, 0, 148, "", Vec3(x, y, z)); }

TEST(NavigationGraph, MatchesThePairByPairTest) {
  roomtest::ScopedTemplates templates;
  struct Family {
    const char* what;
    std::function<void(ZRRoom&, Draw&)> make;
  };
  const Family families[] = {
      {"scattered walls",
       [](ZRRoom& r, Draw& d) {
         for (int i = 0; i < 60; ++i) AddNode(r, d.In(0, 100), d.In(0, 100), d.In(-5, 5));
         for (int i = 0; i < 90; ++i) {
           float x = d.In(0, 100), y = d.In(0, 100);
           AddWall(r, "", x, y, x + d.In(-15, 15), y + d.In(-15, 15), 0, d.Below(5) == 0 ? 3000 : 1000);
         }
       }},
      {"walls and nodes on one grid",
       [](ZRRoom& r, Draw& d) {
         for (int i = 0; i < 7; ++i)
           for (int j = 0; j < 7; ++j) AddNode(r, i * 10.0f, j * 10.0f);
         for (int i = 0; i < 60; ++i) {
           float x = d.Below(7) * 10.0f, y = d.Below(7) * 10.0f;
           if (d.Below(2)) AddWall(r, "", x, y, x + d.Below(3) * 10.0f, y);
           else AddWall(r, "", x, y, x, y + d.Below(3) * 10.0f);
         }
       }},
      {"nodes and walls on one slanted line",  // the float test answers by rounding here
       [](ZRRoom& r, Draw& d) {
         const float kx = d.In(0.1f, 9), ky = d.In(0.1f, 9);
         for (int i = 0; i < 40; ++i) {
           float s = d.Below(200) * 0.37f;
           AddNode(r, kx * s * 0.01f, ky * s * 0.01f);
         }
         for (int i = 0; i < 40; ++i) {
           float s = d.Below(200) * 0.37f, t = s + d.Below(20) * 0.37f + 0.1f;
           AddWall(r, "", kx * s * 0.01f, ky * s * 0.01f, kx * t * 0.01f, ky * t * 0.01f);
         }
         AddWall(r, "across", 0, 30, 30, 0);
       }},
      {"far from the origin, with small walls",
       [](ZRRoom& r, Draw& d) {
         for (int i = 0; i < 40; ++i) AddNode(r, 1e6f + d.In(0, 50), -2e6f + d.In(0, 50));
         for (int i = 0; i < 60; ++i) {
           float x = 1e6f + d.In(0, 50), y = -2e6f + d.In(0, 50);
           AddWall(r, "", x, y, x + d.In(-0.5f, 0.5f), y + d.In(-0.5f, 0.5f));
         }
       }},
      {"nodes and walls among the smallest floats",  // products underflow here
       [](ZRRoom& r, Draw& d) {
         const float tiny = 1e-39f;
         for (int i = 0; i < 30; ++i) AddNode(r, d.In(0, 100) * tiny, d.In(0, 100) * tiny);
         for (int i = 0; i < 30; ++i) AddNode(r, d.In(0, 100), d.In(0, 100));
         for (int i = 0; i < 60; ++i) {
           float x = d.In(0, 100) * tiny, y = d.In(0, 100) * tiny;
           AddWall(r, "", x, y, x + d.In(-20, 20) * tiny, y + d.In(-20, 20) * tiny);
         }
         for (int i = 0; i < 20; ++i) {
           float x = d.In(0, 100), y = d.In(0, 100);
           AddWall(r, "", x, y, x + d.In(-20, 20), y + d.In(-20, 20));
         }
       }},
      {"damaged coordinates",
       [](ZRRoom& r, Draw& d) {
         const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
         const float odd[] = {nan, inf, -inf, 1e20f, -3e25f, 1e-30f, -2e-40f, 0.0f, 3e38f, 7.0f};
         auto pick = [&](float usual) { return d.Below(3) == 0 ? odd[d.Below(10)] : usual; };
         for (int i = 0; i < 40; ++i) AddNode(r, pick(d.In(0, 100)), pick(d.In(0, 100)));
         for (int i = 0; i < 60; ++i) {
           float x = d.In(0, 100), y = d.In(0, 100);
           AddWall(r, "", pick(x), pick(y), pick(x + d.In(-20, 20)), pick(y + d.In(-20, 20)));
         }
         AddWall(r, "point", 50, 50, 50, 50);
         AddWall(r, "tiny", 20, 20, 20 + 1e-6f, 20);
         AddWall(r, "huge", -1e30f, 40, 1e30f, 41);
       }},
  };
  for (const Family& f : families)
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      ZRRoom room;
      Draw d{seed * 7919u};
      f.make(room, d);
      const size_t links = ExpectSameGraph(room, std::string(f.what) + " #" + std::to_string(seed));
      // Every family leaves some pairs in sight of each other and blocks others.
      EXPECT_GT(links, 0u) << f.what;
    }
}

// Where the float test answers by rounding, the index must still ask it: the slanted line
// above holds pairs that a far wall on the same line blocks.
TEST(NavigationGraph, RoundingOnOneLineIsKept) {
  roomtest::ScopedTemplates templates;
  size_t blocked_by_far_walls = 0;
  for (uint32_t seed = 1; seed <= 200 && blocked_by_far_walls == 0; ++seed) {
    Draw d{seed};
    const float kx = d.In(0.1f, 9), ky = d.In(0.1f, 9);
    ZRRoom room;
    AddNode(room, 0, 0);
    AddNode(room, kx * 0.01f, ky * 0.01f);
    AddWall(room, "", kx * 0.0555f, ky * 0.0555f, kx * 0.0925f, ky * 0.0925f);
    room.BuildNavigationGraph();
    if (ExpectSameGraph(room, "seed " + std::to_string(seed)) < 2) ++blocked_by_far_walls;
  }
  EXPECT_GT(blocked_by_far_walls, 0u) << "no case where rounding blocks a pair: the test shows nothing";
}

// A hostile room that lines every node and wall up on one line gets no help from the index:
// its graph stops after a bounded number of wall tests, leaving the rest of the pairs unlinked,
// instead of reading for minutes. (A room this size whose walls are spread out is linked whole:
// the comparisons above.)
TEST(NavigationGraph, NodesAndWallsAllOnOneLineAreCheckedWithinABudget) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  for (int i = 0; i < ZRRoom::kMaxNavNodes; ++i) AddNode(room, i * 0.5f, 0.0f);
  for (int i = 0; i < 4000; ++i) AddWall(room, "", i * 0.125f, 0.0f, i * 0.125f + 0.1f, 0.0f);
  room.BuildNavigationGraph();
  size_t links = 0;
  for (const ZRNavNode* n = room.NavNodes; n; n = n->Next) links += n->Neighbours.size();
  EXPECT_GT(links, 0u);
  EXPECT_LT(links, size_t{ZRRoom::kMaxNavNodes} * (ZRRoom::kMaxNavNodes - 1));
}

}  // namespace
