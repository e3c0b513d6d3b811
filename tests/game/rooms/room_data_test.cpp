// A room's data: construction, lookups, the trigger list, deleting objects and releasing
// everything.
#include <gtest/gtest.h>

#include "game/rooms/RoomFixtures.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRSticky.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRTrigger.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

TEST(RoomData, Construction) {
  ZRRoom room;
  // An unset start point carries the text "NULL" as its name, and IsAbsent must agree with that
  // marker.
  for (const ZRStartPoint& p : room.StartPoints) {
    EXPECT_STREQ(p.Name, "NULL");
    EXPECT_TRUE(p.IsAbsent());
  }
  EXPECT_EQ(room.StarField, 1);
  EXPECT_EQ(room.NebulaColor[0], 255.0f);
  EXPECT_EQ(room.NebulaColor[1], 0.0f);
  EXPECT_EQ(room.ChargedGatePoints[3][0], 6.765f);
  EXPECT_EQ(room.ChargedGatePoints[11][2], 5.858f);
  EXPECT_EQ(room.Objects, nullptr);
  EXPECT_EQ(room.NavNodeCount, 0);

  // The last four arguments are the play area as min x, max x, min y, max y. Here -1, 9, -2, 18
  // give bounds from (-1, -2) to (9, 18), with z fixed at -1 to 1. The name is cut to 49
  // characters so that the terminator fits.
  room.SetNameAndBounds("A name longer than the room's fifty-character name field holds", 10, 20, -1, 9, -2, 18);
  EXPECT_EQ(std::strlen(room.Name), 49u);
  EXPECT_EQ(room.CameraHeight, 20.0f);
  EXPECT_EQ(room.Bounds.Min, Vec3(-1, -2, -1));
  EXPECT_EQ(room.Bounds.Max, Vec3(9, 18, 1));
}

TEST(RoomData, FindTakesTheFirstExactMatch) {
  // Declared before the room so that it is destroyed after it: the template table stays installed
  // as long as the room's objects exist.
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  // AddObject links at the head, so the box created last is the first one a search from the head
  // meets.
  ZRObject* second = AddObject(room, 0, 12, "Box");
  ZRObject* first = AddObject(room, 0, 12, "Box");
  AddWall(room, "Gate", 0, 0, 1, 0);
  auto* area = new ZRArea;
  std::strcpy(area->Name, "Pit");
  room.Areas = area;

  EXPECT_EQ(room.FindObject("Box"), first);
  EXPECT_NE(room.FindObject("Box"), second);
  EXPECT_EQ(room.FindObject("box"), nullptr);
  EXPECT_EQ(room.FindObject(nullptr), nullptr);
  EXPECT_EQ(room.FindArea("Pit"), area);
  EXPECT_EQ(room.FindArea("Pi"), nullptr);
  EXPECT_STREQ(room.FindWall("Gate")->Name, "Gate");
  EXPECT_EQ(room.FindWall("GATE"), nullptr);

  ZRTrigger* a = room.AddTrigger("A");
  ZRTrigger* b = room.AddTrigger("B");
  EXPECT_EQ(room.Triggers, b);
  EXPECT_EQ(b->NextTrigger(), a);
  EXPECT_EQ(a->Active, 1);
}

// A deleted object leaves every list it was on, and nothing of the room points at it.
TEST(RoomData, DeleteObject) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  ZRObject* guy1 = AddObject(room, 200, 7, "G1");
  ZRObject* box = AddObject(room, 0, 12, "Box");
  ZRObject* guy2 = AddObject(room, 200, 7, "G2");
  auto* head = static_cast<ZRElectriped*>(AddObject(room, 3, 31, "Pede"));
  // Puts twenty segments into the room's object list, while the head keeps its own pointers to
  // them in Segments.
  head->CreateSegments(room.Objects);
  auto* launcher = static_cast<ZRDoomBL*>(AddObject(room, 10, 5, "Launcher"));
  auto* ball = static_cast<ZRDoomBall*>(AddObject(room, 20, 10, "Ball"));
  launcher->LoadedBall = ball;
  auto* sticky = static_cast<ZRSticky*>(AddObject(room, 50, 117, "Sticky"));
  sticky->Links[0] = box;

  // G2 was added last, so it heads the creature list but sits in the middle of the object list;
  // both links have to be repaired.
  room.DeleteObject(guy2);
  EXPECT_EQ(room.FindObject("G2"), nullptr);
  ASSERT_EQ(room.Creatures, guy1);
  EXPECT_EQ(guy1->NextCreature, nullptr);
  room.DeleteObject(guy1);
  EXPECT_EQ(room.Creatures, nullptr);

  // The slot is cleared in place and later segments do not move up, so index 5 still holds its
  // segment.
  room.DeleteObject(head->Segments[4]);
  EXPECT_EQ(head->Segments[4], nullptr);
  EXPECT_NE(head->Segments[5], nullptr);
  room.DeleteObject(ball);
  EXPECT_EQ(launcher->LoadedBall, nullptr);
  room.DeleteObject(box);
  EXPECT_EQ(sticky->Links[0], nullptr);

  // An object the room does not hold is left alone.
  ZRObject stranger;
  // This object lives on the stack, so the room must find a pointer in its own list before it
  // frees anything.
  room.DeleteObject(&stranger);
  room.DeleteObject(nullptr);
  int count = 0;
  for (ZRObject* o = room.Objects; o; o = o->Next) ++count;
  // The electriped's head, the launcher and the sticky remain, plus 20 segments less the one
  // deleted.
  EXPECT_EQ(count, 3 + 19);
}

TEST(RoomData, ReleaseEmptiesEverything) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  AddWall(room, "W", 0, 0, 1, 0);
  AddObject(room, 200, 7, "Guy");
  AddObject(room, 0, 148, "", Vec3(0, 0, 0));
  AddObject(room, 0, 148, "", Vec3(4, 0, 0));
  // Built from the two template 148 objects, so that Release has navigation nodes to discard.
  room.BuildNavigationGraph();
  room.Areas = new ZRArea;
  room.TripWires = new ZRTripWire;
  room.GuideWires = new ZRGuideWire;
  room.Paths = new ZRPath;
  room.Lights = new ZRLight;
  // The three Edited pointers alias elements that hang on the trigger list; left set, they would
  // dangle once Release frees that list.
  room.EditedTrigger = room.AddTrigger("T");
  room.EditedCondition = new ZRTriggerCondition;
  room.EditedTrigger->AddCondition(room.EditedCondition);
  room.EditedReaction = new ZRTriggerReaction;
  room.EditedTrigger->AddReaction(room.EditedReaction);
  std::strcpy(room.Name, "Kept");

  room.Release();
  EXPECT_EQ(room.Walls, nullptr);
  EXPECT_EQ(room.Objects, nullptr);
  EXPECT_EQ(room.Creatures, nullptr);
  EXPECT_EQ(room.Triggers, nullptr);
  EXPECT_EQ(room.EditedTrigger, nullptr);
  EXPECT_EQ(room.EditedCondition, nullptr);
  EXPECT_EQ(room.EditedReaction, nullptr);
  EXPECT_EQ(room.Areas, nullptr);
  EXPECT_EQ(room.Lights, nullptr);
  EXPECT_EQ(room.TripWires, nullptr);
  EXPECT_EQ(room.GuideWires, nullptr);
  EXPECT_EQ(room.Paths, nullptr);
  EXPECT_EQ(room.NavNodes, nullptr);
  EXPECT_EQ(room.NavNodeCount, 0);
  // Release drops the contents but leaves header fields such as the name.
  EXPECT_STREQ(room.Name, "Kept");

  // The room takes new contents afterwards.
  AddObject(room, 0, 12, "Again");
  EXPECT_NE(room.FindObject("Again"), nullptr);
}

}  // namespace
