// The room's support of the editor: which element of each list is selected, the setters of the
// property dialogs, the trigger editor's name lists, and adding, selecting and deleting
// triggers by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/rooms/RoomFixtures.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRTrigger.h"
#include "ui/TavrelDisplayItemListBox.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

template <class T>
T* Push(T*& head, const char* name) {
  auto* e = new T;
  CopyText(e->Name, name);
  e->Next = head;
  head = e;
  return e;
}

// A room with three elements of every list, in list order "c", "" (unnamed), "a".
class RoomEditorTest : public ::testing::Test {
 protected:
  RoomEditorTest() {
    for (const char* name : {"a", "", "c"}) {
      AddWall(room, name, 0, 0, 10, 0);
      AddObject(room, 0, 5, name);
      Push(room.Areas, name);
      Push(room.TripWires, name);
      Push(room.GuideWires, name);
      Push(room.Paths, name);
      auto* light = new ZRLight;
      CopyText(light->Name, name);
      light->Next = room.Lights;
      room.Lights = light;
      if (name[0]) room.AddTrigger(name);
    }
    list.Sorted = 0;
  }

  // The list's entries from its head (an unsorted list shows the last added first).
  std::string Listed() const {
    std::string out;
    for (TavrelListBoxEntry* e = list.Entries; e; e = e->Next) out += std::string(out.empty() ? "" : ",") + e->Text;
    return out;
  }

  roomtest::ScopedTemplates templates;
  ZRRoom room;
  TavrelDisplayItemListBox list;
};

TEST_F(RoomEditorTest, EachQueryAnswersTheFirstSelectedElementOrNothing) {
  // Each query as (answer, element found) with the second element of its list selected.
  struct Query {
    const char* kind;
    std::function<int32_t(const void**)> get;
    std::function<void()> select_second;
  };
  auto second = [](auto* head) { return head->Next; };
  const std::vector<Query> queries = {
      {"wall", [&](const void** o) { ZRWall* e; int32_t r = room.GetSelectedWall(&e); *o = e; return r; },
       [&] { second(room.Walls)->Selected = 1; }},
      {"start point", [&](const void** o) { ZRStartPoint* e; int32_t r = room.GetSelectedStartPoint(&e); *o = e; return r; },
       [&] { room.StartPoints[1].Selected = 1; }},
      {"object", [&](const void** o) { ZRObject* e; int32_t r = room.GetSelectedObject(&e); *o = e; return r; },
       [&] { second(room.Objects)->Selected = 1; }},
      {"area", [&](const void** o) { ZRArea* e; int32_t r = room.GetSelectedArea(&e); *o = e; return r; },
       [&] { second(room.Areas)->Selected = 1; }},
      {"trip wire", [&](const void** o) { ZRTripWire* e; int32_t r = room.GetSelectedTripWire(&e); *o = e; return r; },
       [&] { second(room.TripWires)->Selected = 1; }},
      {"guide wire", [&](const void** o) { ZRGuideWire* e; int32_t r = room.GetSelectedGuideWire(&e); *o = e; return r; },
       [&] { second(room.GuideWires)->Selected = 1; }},
      {"path", [&](const void** o) { ZRPath* e; int32_t r = room.GetSelectedPath(&e); *o = e; return r; },
       [&] { second(room.Paths)->Selected = 1; }},
      {"light", [&](const void** o) { ZRLight* e; int32_t r = room.GetSelectedLight(&e); *o = e; return r; },
       [&] { room.Lights->NextLight()->Selected = 1; }},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(q.kind);
    const void* found = &room;  // must be overwritten with null
    EXPECT_EQ(q.get(&found), 0);
    EXPECT_EQ(found, nullptr);
  }
  // The last element selected too: the first selected in list order is the answer.
  room.Walls->Next->Next->Selected = 1;
  room.StartPoints[19].Selected = 1;
  for (const Query& q : queries) {
    SCOPED_TRACE(q.kind);
    q.select_second();
    const void* found = nullptr;
    EXPECT_EQ(q.get(&found), 1);
    EXPECT_NE(found, nullptr);
  }
  ZRWall* wall = nullptr;
  room.GetSelectedWall(&wall);
  EXPECT_EQ(wall, room.Walls->Next);
  ZRStartPoint* start = nullptr;
  room.GetSelectedStartPoint(&start);
  EXPECT_EQ(start, &room.StartPoints[1]);
}

TEST_F(RoomEditorTest, SettersChangeEverySelectedElementAndNoOther) {
  ZRWall* first = room.Walls;
  ZRWall* last = room.Walls->Next->Next;
  first->Selected = last->Selected = 1;
  first->Age = last->Age = 5.0f;
  room.SetSelectedWallsInfo("Exit gate, with a name longer than the fifty bytes of the field", kWallOpenGate);
  for (ZRWall* w : {first, last}) {
    EXPECT_STREQ(w->Name, "Exit gate, with a name longer than the fifty byte");  // 49 characters
    EXPECT_EQ(w->Type, kWallOpenGate);
    EXPECT_EQ(w->ShapeSets[ZRWall::kSetSolid], 0);  // set up again: an open gate is passable
    EXPECT_EQ(w->Age, 0.0f);
  }
  EXPECT_STREQ(room.Walls->Next->Name, "");
  EXPECT_EQ(room.Walls->Next->Type, kWallStandard);

  room.Objects->Selected = 1;
  room.SetSelectedObjectsInfo(0, "Hidden");
  EXPECT_STREQ(room.Objects->Name, "Hidden");
  EXPECT_EQ(room.Objects->FadeState, 3000);
  room.SetSelectedObjectsInfo(1, "Shown");
  EXPECT_EQ(room.Objects->FadeState, 1000);
  EXPECT_STREQ(room.Objects->Next->Name, "");

  room.Areas->Next->Selected = 1;
  room.RenameSelectedAreas("Pool");
  EXPECT_EQ(roomtest::Names(room.Areas), "c,Pool,a");
  room.StartPoints[3].Selected = 1;
  room.RenameSelectedStartPoints("World Start");
  EXPECT_STREQ(room.StartPoints[3].Name, "World Start");
  EXPECT_STREQ(room.StartPoints[2].Name, "NULL");
}

TEST_F(RoomEditorTest, NameListsSkipUnnamedElementsInListOrder) {
  const std::vector<std::pair<const char*, std::function<void()>>> lists = {
      {"objects", [&] { room.ListObjects(&list); }},      {"paths", [&] { room.ListPaths(&list); }},
      {"lights", [&] { room.ListLights(&list); }},        {"areas", [&] { room.ListAreas(&list); }},
      {"walls", [&] { room.ListWalls(&list); }},          {"triggers", [&] { room.ListTriggers(&list); }},
      {"trip wires", [&] { room.ListTripWires(&list); }}, {"guide wires", [&] { room.ListGuideWires(&list); }},
  };
  for (const auto& [kind, fill] : lists) {
    SCOPED_TRACE(kind);
    list.Clear();
    fill();
    EXPECT_EQ(Listed(), "a,c");  // added "c" then "a"; each goes to the front
  }
}

TEST_F(RoomEditorTest, ASwitchSequenceIsListedOnceByItsSwitchOfIndexOne) {
  auto sequence = [&](const char* name, std::initializer_list<int32_t> indices) {
    for (int32_t i : indices) {
      ZRWall* w = AddWall(room, "", 0, 0, 1, 0, kWallSwitchOff);
      CopyText(w->SequenceName, name);
      w->SequenceIndex = i;
    }
  };
  sequence("Doors", {2, 1, 3});
  sequence("FromZero", {0, 2});  // numbered from 0 without a 1: not listed
  sequence("Lamps", {1});
  sequence("NULL", {1});         // walls of no sequence
  room.ListSwitchSequences(&list);
  EXPECT_EQ(Listed(), "Doors,Lamps");
}

TEST_F(RoomEditorTest, TriggersAreNamedSelectedAndDeletedByName) {
  ZRRoom empty;
  EXPECT_FALSE(empty.IsTriggerNameFree(""));
  EXPECT_TRUE(empty.IsTriggerNameFree("a"));
  EXPECT_FALSE(room.IsTriggerNameFree("a"));
  EXPECT_TRUE(room.IsTriggerNameFree("A"));

  room.SelectTrigger("c");
  ZRTrigger* c = room.EditedTrigger;
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->Name, "c");
  room.SelectTrigger("none");
  EXPECT_EQ(room.EditedTrigger, c);  // unchanged

  // A duplicate of "a" in the middle: both go, the others keep their order. The trigger editor
  // was on the second "a", with one of its conditions and reactions.
  ZRTrigger* duplicate = room.AddTrigger("a");
  room.AddTrigger("b");
  EXPECT_EQ(roomtest::Names(room.Triggers, [](ZRTrigger* t) { return t->NextTrigger(); }), "b,a,c,a");
  auto* condition = new ZRTriggerCondition;
  auto* reaction = new ZRTriggerReaction;
  duplicate->AddCondition(condition);
  duplicate->AddReaction(reaction);
  room.EditedTrigger = duplicate;
  room.EditedCondition = condition;
  room.EditedReaction = reaction;
  room.DeleteTrigger("a");
  EXPECT_EQ(roomtest::Names(room.Triggers, [](ZRTrigger* t) { return t->NextTrigger(); }), "b,c");
  EXPECT_EQ(room.EditedTrigger, nullptr);
  EXPECT_EQ(room.EditedCondition, nullptr);
  EXPECT_EQ(room.EditedReaction, nullptr);

  // Deleting another trigger leaves the edited one alone.
  room.SelectTrigger("c");
  room.DeleteTrigger("b");
  EXPECT_EQ(room.EditedTrigger, c);
  room.DeleteTrigger("c");
  EXPECT_EQ(room.Triggers, nullptr);
  EXPECT_EQ(room.EditedTrigger, nullptr);
}

}  // namespace
