// The room's line queries against its walls, the nearest navigation node and the route search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rooms/RoomFixtures.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

void AddNode(ZRRoom& room, float x, float y) { AddObject(room, 0, 148, "", Vec3(x, y, 0)); }

ZRNavNode* NodeAt(ZRRoom& room, float x, float y) {
  for (ZRNavNode* n = room.NavNodes; n; n = n->Next)
    if (n->Position.x == x && n->Position.y == y) return n;
  return nullptr;
}

TEST(LineQueries, WhichWallsBlock) {
  struct Case {
    const char* what;
    int32_t fade, def, type;
    bool clear_line, line_of_sight;
  } cases[] = {
      {"shown wall", 1000, 0, 0, false, false},
      {"wall fading in", 2000, 0, 0, true, false},
      {"wall fading out", 4000, 0, 0, true, false},
      {"hidden wall", 3000, 0, 0, true, true},
      {"shown beam wall", 1000, 46, 0, true, false},
      {"open gate", 1000, 0, 1, false, false},  // the type is not consulted
  };
  for (const Case& c : cases) {
    ZRRoom room;
    AddWall(room, "Far", 50, 50, 60, 50);  // elsewhere: never in the way
    AddWall(room, "W", 5, -5, 5, 5, c.type, c.fade)->DefIndex = c.def;
    EXPECT_EQ(room.HasClearLine(Vec3(0, 0, 0), Vec3(10, 1, 0)), c.clear_line) << c.what;
    EXPECT_EQ(room.HasLineOfSight(Vec3(0, 0, 0), Vec3(10, 1, 0)), c.line_of_sight) << c.what;
    // Ends included; a segment along the wall's line never crosses it.
    EXPECT_EQ(room.HasLineOfSight(Vec3(0, 5, 0), Vec3(10, 5, 0)), c.line_of_sight) << c.what;
    EXPECT_TRUE(room.HasLineOfSight(Vec3(5, 6, 0), Vec3(5, 20, 0))) << c.what;
  }
}

TEST(NearestNavNode, NearestVisibleAndFirstOfEquals) {
  roomtest::ScopedTemplates templates;
  ZRRoom empty;
  empty.BuildNavigationGraph();
  EXPECT_EQ(empty.FindNearestNavNode(Vec3(0, 0, 0)), nullptr);
  EXPECT_EQ(empty.FindPath(Vec3(0, 0, 0), Vec3(5, 5, 0)), nullptr);

  ZRRoom room;
  AddNode(room, 2, 0);  // nearest, but behind a wall
  AddNode(room, 0, 4);
  AddNode(room, 0, -4);
  AddWall(room, "W", 1, -1, 1, 1);
  room.BuildNavigationGraph();
  // (0, 4) and (0, -4) are as near; (0, 4) comes first in NavNodes (nodes are linked at the
  // head as the objects are walked).
  ASSERT_EQ(room.NavNodes->Next->Position, Vec3(0, 4, 0));
  EXPECT_EQ(room.FindNearestNavNode(Vec3(0, 0, 0)), room.NavNodes->Next);
  room.Walls->FadeState = 3000;
  EXPECT_EQ(room.FindNearestNavNode(Vec3(0, 0, 0)), NodeAt(room, 2, 0));
}

// S (0,0) and G (20,0) are kept apart by the wall x = 10, -1 < y < 1. The way round through
// A (10, 2) is shorter than through B (10, -30).
struct RouteRoom {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  RouteRoom() {
    AddNode(room, 0, 0);
    AddNode(room, 10, 2);
    AddNode(room, 10, -30);
    AddNode(room, 20, 0);
    AddWall(room, "Between", 10, -1, 10, 1);
  }
  ZRNavNode* Node(float x, float y) { return NodeAt(room, x, y); }
};

TEST(FindPath, HeadsForTheCheaperWayRound) {
  RouteRoom r;
  r.room.BuildNavigationGraph();
  ZRNavNode* s = r.Node(0, 0);
  ZRNavNode* a = r.Node(10, 2);
  ASSERT_EQ(s->Neighbours.size(), 2u);  // A and B, not G
  // From beside S, which sees A: S is skipped and A is the node to head for.
  EXPECT_EQ(r.room.FindPath(Vec3(0, -1, 0), Vec3(21, 0, 0)), a);
  // A small wall hides A from the start but not from S: head for S first.
  AddWall(r.room, "Screen", 0.5f, -1, 0.5f, -0.5f);
  r.room.BuildNavigationGraph();
  EXPECT_EQ(r.room.FindPath(Vec3(0, -1, 0), Vec3(21, 0, 0)), r.Node(0, 0));
  // Start and goal nearest the same node: that node, without a search.
  EXPECT_EQ(r.room.FindPath(Vec3(19, 0, 0), Vec3(21, 0.5f, 0)), r.Node(20, 0));
}

TEST(FindPath, TheCostlierDetourWhenTheShortWayIsShut) {
  RouteRoom r;
  AddWall(r.room, "Lid", 9, 1.9f, 11, 1.9f);  // cuts S-A and A-G
  r.room.BuildNavigationGraph();
  EXPECT_EQ(r.room.FindPath(Vec3(-1, 0, 0), Vec3(21, 0, 0)), r.Node(10, -30));
  // No way at all: G walled in.
  AddWall(r.room, "Box", 15, -40, 15, 40);
  r.room.BuildNavigationGraph();
  EXPECT_EQ(r.room.FindPath(Vec3(-1, 0, 0), Vec3(21, 0, 0)), nullptr);
}

// The route search as the rules state it, on whole copies of the routes, with the room's own
// bounds (50 routes of at most 50 nodes, a full route not extended, 5000 expansions at most, a
// NaN cost the highest): what the room's search must answer.
ZRNavNode* PlainFindPath(const ZRRoom& room, const Vec3& from, const Vec3& to) {
  ZRNavNode* start = room.FindNearestNavNode(from);
  ZRNavNode* goal = room.FindNearestNavNode(to);
  if (!start || !goal) return nullptr;
  if (start == goal) return goal;
  struct Route {
    std::vector<ZRNavNode*> nodes;
    float cost;
  };
  const auto cheaper = [](float a, float b) { return a < b || (std::isnan(b) && !std::isnan(a)); };
  std::vector<Route> list{{{start}, 0.0f}};
  for (int step = 0; step < 5000; ++step) {
    const Route r = list.front();
    list.erase(list.begin());
    const ZRNavNode* last = r.nodes.back();
    for (size_t k = 0; r.nodes.size() < 50 && k < last->Neighbours.size(); ++k) {
      Route extended = r;
      extended.nodes.push_back(last->Neighbours[k]);
      extended.cost = r.cost + last->Distances[k];
      if (list.size() == 50) list.back() = extended;
      else list.push_back(extended);
    }
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Route& route) {
                                std::vector<bool> seen(static_cast<size_t>(room.NavNodeCount));
                                for (const ZRNavNode* node : route.nodes) {
                                  if (seen[static_cast<size_t>(node->Index)]) return true;
                                  seen[static_cast<size_t>(node->Index)] = true;
                                }
                                return false;
                              }),
               list.end());
    std::vector<Route> kept;
    for (size_t i = 0; i < list.size(); ++i) {
      bool beaten = false;
      for (size_t j = 0; j < list.size(); ++j)
        if (j != i && list[j].nodes.back() == list[i].nodes.back())
          beaten = beaten || cheaper(list[j].cost, list[i].cost) || (!cheaper(list[i].cost, list[j].cost) && j > i);
      if (!beaten) kept.push_back(list[i]);
    }
    list = kept;
    for (size_t p = 0; p + 1 < list.size(); ++p) {
      size_t lowest = p;
      for (size_t q = p + 1; q < list.size(); ++q)
        if (cheaper(list[q].cost, list[lowest].cost)) lowest = q;
      std::swap(list[p], list[lowest]);
    }
    if (list.empty()) return nullptr;
    const Route& best = list.front();
    if (std::find(best.nodes.begin(), best.nodes.end(), goal) != best.nodes.end())
      return room.HasLineOfSight(from, best.nodes[1]->Position) ? best.nodes[1] : best.nodes[0];
  }
  return nullptr;
}

// The room's search answers as the plain one on rooms of scattered nodes, of nodes on a
// lattice (where many routes cost the same and the ties decide), of more nodes than a route
// holds, and with nodes so far off that costs become infinite or NaN.
TEST(FindPath, AnswersAsThePlainSearchOnRandomRooms) {
  roomtest::ScopedTemplates templates;
  uint32_t state = 12345;
  const auto unit = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  const auto in = [&](float lo, float hi) { return lo + (hi - lo) * unit(); };
  int queries = 0, found = 0, differ = 0;
  for (int n = 0; n < 32; ++n) {
    const int layout = n % 4;
    ZRRoom room;
    const int nodes = layout == 2 ? 60 + n : 8 + n;
    for (int i = 0; i < nodes; ++i) {
      if (layout == 1) AddNode(room, 8.0f * static_cast<float>(i % 7), 8.0f * static_cast<float>(i / 7));
      else AddNode(room, in(0, 100), in(0, 100));
    }
    if (layout == 3) {
      AddNode(room, 3e38f, 50);
      AddNode(room, -3e38f, 50);
      AddNode(room, std::nanf(""), 50);
    }
    const int walls = static_cast<int>(in(0, layout == 1 ? 6 : 40));
    for (int i = 0; i < walls; ++i) {
      const float x = in(0, 100), y = in(0, 100);
      AddWall(room, "", x, y, x + in(-12, 12), y + in(-12, 12));
    }
    room.BuildNavigationGraph();
    for (int q = 0; q < (layout == 2 ? 6 : layout == 1 ? 60 : 30); ++q) {  // crowded rooms search long
      Vec3 from(in(-5, 105), in(-5, 105), 0), to(in(-5, 105), in(-5, 105), 0);
      if (layout == 1) {  // beside lattice nodes, where many ways cost the same
        from = Vec3(8.0f * std::floor(in(0, 7)) + 0.5f, 8.0f * std::floor(in(0, 5)) + 0.5f, 0);
        to = Vec3(8.0f * std::floor(in(0, 7)) - 0.5f, 8.0f * std::floor(in(0, 5)) - 0.5f, 0);
      }
      const ZRNavNode* plain = PlainFindPath(room, from, to);
      const ZRNavNode* fast = room.FindPath(from, to);
      ++queries;
      found += plain != nullptr;
      differ += plain != fast;
      EXPECT_EQ(fast, plain) << "room " << n << ", query " << q;
    }
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(found, queries / 2);
}

// Routes hold at most 50 nodes: along a corridor of 60 nodes, each seeing only the nodes next
// to it, the search reaches node 40 but not the last, and says so instead of writing past its
// routes. An open field of the most nodes a room may have is searched in bounded steps.
TEST(FindPath, LongCorridorsAndCrowdsStayBounded) {
  roomtest::ScopedTemplates templates;
  ZRRoom corridor;
  // Nodes zig-zag between y = 0 and y = 10; between each two, walls leave only y = 5 open.
  for (int i = 0; i < 60; ++i) {
    AddNode(corridor, i * 10.0f, (i % 2) * 10.0f);
    AddWall(corridor, "", i * 10.0f + 5, -3, i * 10.0f + 5, 3);
    AddWall(corridor, "", i * 10.0f + 5, 7, i * 10.0f + 5, 13);
  }
  corridor.BuildNavigationGraph();
  ASSERT_EQ(NodeAt(corridor, 100, 0)->Neighbours.size(), 2u);
  EXPECT_EQ(corridor.FindPath(Vec3(-1, 0, 0), Vec3(401, 0, 0)), NodeAt(corridor, 10, 10));
  EXPECT_EQ(corridor.FindPath(Vec3(-1, 0, 0), Vec3(591, 10, 0)), nullptr);

  ZRRoom crowd;
  for (int i = 0; i < ZRRoom::kMaxNavNodes; ++i) AddNode(crowd, (i % 32) * 3.0f, (i / 32) * 3.0f);
  crowd.BuildNavigationGraph();
  const ZRNavNode* next = crowd.FindPath(Vec3(0, 0, 0), Vec3(93, 93, 0));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Position.x, next->Position.y) << "a node on the straight way";
}

}  // namespace
