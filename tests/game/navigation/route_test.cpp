// The room's line queries against its walls, the nearest navigation node and the route search.
#include <gtest/gtest.h>

#include <string>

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
