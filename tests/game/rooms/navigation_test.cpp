// The navigation graph built after a room record is read: nodes at the objects of template
// 148, neighbours that see each other across the walls in the room's plane.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rooms/RoomFixtures.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

// Whether node a lists node b among its neighbours.
bool Sees(const ZRNavNode* a, const ZRNavNode* b) {
  for (const ZRNavNode* n : a->Neighbours)
    if (n == b) return true;
  return false;
}

ZRNavNode* NodeAt(ZRRoom& room, Vec3 p) {
  for (ZRNavNode* n = room.NavNodes; n; n = n->Next)
    if (n->Position == p) return n;
  return nullptr;
}

// Two nodes either side of the wall x = 5 from (5, -5) to (5, 5), with the wall as given.
struct Case {
  const char* what;
  int32_t type, fade;
  float y1;  // the wall's second end
  bool neighbours;
};

TEST(Navigation, NeighboursAcrossWalls) {
  roomtest::ScopedTemplates templates;
  const Case cases[] = {
      {"shown wall", 0, 1000, 5, false},
      {"hidden wall", 0, 3000, 5, true},
      {"open gate", 1, 1000, 5, false},
      {"wall fading out", 0, 4000, 5, false},
      {"wall fading in", 0, 2000, 5, false},
      {"wall ending exactly on the segment", 0, 1000, 0, false},
      {"wall ending short of it", 0, 1000, -0.001f, true},
  };
  for (const Case& c : cases) {
    ZRRoom room;
    AddWall(room, "W", 5, -5, 5, c.y1, c.type, c.fade);
    AddObject(room, 0, 148, "", Vec3(0, 0, 0));
    AddObject(room, 0, 148, "", Vec3(10, 0, 4));
    room.BuildNavigationGraph();
    ASSERT_EQ(room.NavNodeCount, 2) << c.what;
    ZRNavNode* a = NodeAt(room, Vec3(0, 0, 0));
    ZRNavNode* b = NodeAt(room, Vec3(10, 0, 4));
    EXPECT_EQ(Sees(a, b), c.neighbours) << c.what;
    EXPECT_EQ(Sees(b, a), c.neighbours) << c.what;
    if (c.neighbours) {
      ASSERT_EQ(a->Neighbours.size(), 1u);
      EXPECT_FLOAT_EQ(a->Distances[0], std::sqrt(116.0f)) << "the full 3D distance";
    }
  }
}

// Parallel segments never cross, even lying on one line; the nodes and their neighbours come
// in node-list order, which is the reverse of the object list.
TEST(Navigation, OrderAndParallelWalls) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  AddWall(room, "Collinear", -5, 0, 50, 0);
  AddObject(room, 0, 148, "", Vec3(20, 0, 0));
  AddObject(room, 0, 12, "", Vec3(99, 99, 0));  // not a node
  AddObject(room, 0, 148, "", Vec3(10, 0, 0));
  AddObject(room, 0, 148, "", Vec3(0, 0, 0));  // head of the object list
  room.BuildNavigationGraph();
  ASSERT_EQ(room.NavNodeCount, 3);
  // Objects: (0,0) (10,0) ... (20,0); nodes linked at the head in that order.
  ZRNavNode* first = room.NavNodes;
  EXPECT_EQ(first->Position, Vec3(20, 0, 0));
  EXPECT_EQ(first->Next->Position, Vec3(10, 0, 0));
  EXPECT_EQ(first->Next->Next->Position, Vec3(0, 0, 0));
  ZRNavNode* middle = first->Next;
  ASSERT_EQ(middle->Neighbours.size(), 2u);
  EXPECT_EQ(middle->Neighbours[0], first);
  EXPECT_EQ(middle->Neighbours[1], first->Next->Next);

  // A rebuild starts afresh; a room without nodes has none.
  room.BuildNavigationGraph();
  EXPECT_EQ(room.NavNodeCount, 3);
  ZRRoom empty;
  AddObject(empty, 0, 12, "");
  empty.BuildNavigationGraph();
  EXPECT_EQ(empty.NavNodeCount, 0);
  EXPECT_EQ(empty.NavNodes, nullptr);
}

// Reading a room record builds the graph; reading a prefab room does not.
TEST(Navigation, BuiltByTheRecordReader) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  AddObject(room, 0, 148, "", Vec3(0, 0, 0));
  AddObject(room, 0, 148, "", Vec3(5, 0, 0));
  ZRRoom read, prefab;
  roomtest::ReadBytes(roomtest::WriteBytes([&](TavrelBinaryWriter& f) { room.Write(f, 1025); }),
                      [&](TavrelBinaryReader& f) { read.Read(f, 1025); });
  EXPECT_EQ(read.NavNodeCount, 2);
  roomtest::ReadBytes(roomtest::WriteBytes([&](TavrelBinaryWriter& f) { room.WritePrefab(f); }),
                      [&](TavrelBinaryReader& f) { prefab.ReadPrefab(f); });
  EXPECT_EQ(prefab.NavNodeCount, 0);
}

}  // namespace

namespace {

// The graph links every pair of nodes, so a file cannot ask for more than kMaxNavNodes.
TEST(Navigation, NodeCountIsBounded) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  for (int i = 0; i < ZRRoom::kMaxNavNodes; ++i) roomtest::AddObject(room, 0, 148, "", Vec3(i, 0, 0));
  const std::string at_limit = roomtest::WriteBytes([&](TavrelBinaryWriter& f) { room.Write(f, 1025); });
  roomtest::AddObject(room, 0, 148, "", Vec3(-1, 0, 0));
  const std::string beyond = roomtest::WriteBytes([&](TavrelBinaryWriter& f) { room.Write(f, 1025); });

  ZRRoom read;
  roomtest::ReadBytes(at_limit, [&](TavrelBinaryReader& f) { read.Read(f, 1025); });
  EXPECT_EQ(read.NavNodeCount, ZRRoom::kMaxNavNodes);
  ZRRoom refused;
  roomtest::ExpectReadError(beyond, [&](TavrelBinaryReader& f) { refused.Read(f, 1025); });
  EXPECT_EQ(refused.Objects, nullptr);
  // Counted with what the room holds already.
  roomtest::ExpectReadError(at_limit, [&](TavrelBinaryReader& f) { read.Read(f, 1025); });
  EXPECT_EQ(read.NavNodeCount, ZRRoom::kMaxNavNodes);
}

}  // namespace
