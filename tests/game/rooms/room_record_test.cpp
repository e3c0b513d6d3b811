// The room record: its layout at the versions that add fields and sections, the writer's
// rules, and the order of every list across reads and writes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/rooms/RoomFixtures.h"
#include "objects/ZRElectriped.h"
#include "objects/ZRGuy.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRTrigger.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;
using roomtest::Bytes;
using roomtest::Names;
using roomtest::ReadBytes;
using roomtest::StartPoints;
using roomtest::WallRecord;
using roomtest::WriteBytes;

std::string ObjectRecord(ZRObject& o, int32_t version) {
  return WriteBytes([&](TavrelBinaryWriter& f) { o.Write(f, version); });
}

template <class T>
std::string ElementRecord(T& e, int32_t version) {
  return WriteBytes([&](TavrelBinaryWriter& f) { e.Write(f, version); });
}

ZRTrigger* NewTrigger(const char* name, std::initializer_list<const char*> conditions,
                      std::initializer_list<const char*> reactions) {
  auto* t = new ZRTrigger(name);
  for (const char* c : conditions) {
    auto* cond = new ZRTriggerCondition;
    std::strcpy(cond->Name, c);
    t->AddCondition(cond);
  }
  for (const char* r : reactions) {
    auto* react = new ZRTriggerReaction;
    std::strcpy(react->Name, r);
    t->AddReaction(react);
  }
  return t;
}

std::string Write(ZRRoom& room, int32_t version = 1025) {
  return WriteBytes([&](TavrelBinaryWriter& f) { room.Write(f, version); });
}

void Read(ZRRoom& room, const std::string& bytes, int32_t version = 1025) {
  EXPECT_EQ(ReadBytes(bytes, [&](TavrelBinaryReader& f) { room.Read(f, version); }), 0u) << "bytes left";
}

// A room with one element of every list, and the bytes its record must be at version 1025.
class RecordLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    room.SetNameAndBounds("Hall", 100, 80, 5, 95, 6, 75);
    room.Hue = 30;
    room.SoundTrack = 2;
    room.StarField = 0;
    room.StoredFloat = 1.5f;
    std::strcpy(room.AreaName, "East");
    room.NebulaColor[0] = 1, room.NebulaColor[1] = 2, room.NebulaColor[2] = 3;
    std::strcpy(room.StartPoints[0].Name, "Entry");
    room.StartPoints[0].Position = Vec3(1, 2, 3);

    AddWall(room, "W", 0, 0, 10, 0);
    box = AddObject(room, 0, 12, "Box", Vec3(4, 5, 6));
    auto* area = new ZRArea;
    std::strcpy(area->Name, "A1");
    area->Centre = Vec3(1, 2, 3);
    area->Radius = 4;
    room.Areas = area;
    auto* trip = new ZRTripWire;
    std::strcpy(trip->Name, "T1");
    trip->Valid = 1;
    trip->P0 = Vec3(1, 1, 0);
    trip->P1 = Vec3(2, 2, 0);
    room.TripWires = trip;
    auto* guide = new ZRGuideWire;
    std::strcpy(guide->Name, "G1");
    guide->Valid = 1;
    room.GuideWires = guide;
    auto* path = new ZRPath;
    std::strcpy(path->Name, "P1");
    path->Valid = 1;
    path->Points = {Vec3(0, 0, 0), Vec3(5, 5, 0)};
    room.Paths = path;
    auto* light = new ZRLight;
    std::strcpy(light->Name, "L1");
    room.Lights = light;
    room.Triggers = NewTrigger("Tr", {"C"}, {"R"});
  }

  std::string Expected() {
    Bytes b;
    b.Text("Hall", 50).F32(100).F32(80).F32(30).I32(2).I32(0).F32(1.5f).Text("East", 50).F3(1, 2, 3);
    b.F32(5).F32(95).F32(6).F32(75).Raw(StartPoints("Entry"));
    b.Section({WallRecord(1025, "W", 0, 0, 10, 0)});
    b.Section({Bytes().I32(0).Raw(ObjectRecord(*box, 1025)).str()});
    b.Section({Bytes().Text("A1", 50).F3(1, 2, 3).F32(4).str()});
    b.Section({Bytes().Text("T1", 50).F3(1, 1, 0).F3(2, 2, 0).str()});
    b.Section({ElementRecord(*room.GuideWires, 1025)});
    b.Section({ElementRecord(*room.Paths, 1025)});
    b.Section({ElementRecord(*room.Lights, 1025)});
    b.Section({ElementRecord(*room.Triggers, 1025)});
    return b.str();
  }

  roomtest::ScopedTemplates templates;
  ZRRoom room;
  ZRObject* box = nullptr;
};

TEST_F(RecordLayout, Version1025) {
  const std::string expected = Expected();
  EXPECT_EQ(Write(room), expected);
  // Only the newest form is written, whatever version the caller names: the record is read
  // back by the version in front of it, and the game only ever writes 1025.
  EXPECT_EQ(Write(room, 1007), expected);

  ZRRoom back;
  Read(back, expected);
  EXPECT_STREQ(back.Name, "Hall");
  EXPECT_EQ(back.SoundTrack, 2);
  EXPECT_EQ(back.StarField, 0);
  EXPECT_STREQ(back.AreaName, "East");
  EXPECT_EQ(back.NebulaColor[2], 3.0f);
  EXPECT_EQ(back.Bounds.Min, Vec3(5, 6, -1));
  EXPECT_EQ(back.Bounds.Max, Vec3(95, 75, 1));
  EXPECT_STREQ(back.StartPoints[0].Name, "Entry");
  EXPECT_EQ(back.StartPoints[0].Position, Vec3(1, 2, 3));
  EXPECT_STREQ(back.StartPoints[1].Name, "NULL");
  EXPECT_EQ(Write(back), expected);
}

// Version 1007 has neither trip wires, guide wires, paths nor lights: the triggers follow the
// areas; the header ends after the hue. Fields it does not hold keep the room's values.
TEST(RoomRecord, Version1007) {
  roomtest::ScopedTemplates templates;
  ZRObject box;
  box.Init(12, 1, 2, 0, 0, 0, 0);
  std::strcpy(box.Name, "Box");
  ZRTrigger* trigger = NewTrigger("Tr", {}, {});
  Bytes b;
  b.Text("Old", 50).F32(60).F32(40).F32(10).F32(0).F32(60).F32(0).F32(40).Raw(StartPoints("S"));
  b.Section({WallRecord(1007, "W", 0, 0, 5, 5, 0, 3000)});
  b.Section({Bytes().I32(0).Raw(ObjectRecord(box, 1007)).str()});
  b.Section({Bytes().Text("A", 50).F3(0, 0, 0).F32(2).str()});
  b.Section({ElementRecord(*trigger, 1007)});
  delete trigger;

  ZRRoom room;
  room.StoredFloat = 9;
  room.SoundTrack = 4;
  Read(room, b.str(), 1007);
  EXPECT_STREQ(room.Name, "Old");
  EXPECT_EQ(room.SoundTrack, 4);
  EXPECT_EQ(room.StoredFloat, 9.0f);
  EXPECT_EQ(room.StarField, 1);
  EXPECT_EQ(room.Walls->FadeState, 3000);
  EXPECT_EQ(room.Walls->HitBlink, 0);
  EXPECT_STREQ(room.Objects->Name, "Box");
  EXPECT_STREQ(room.Areas->Name, "A");
  EXPECT_STREQ(room.Triggers->Name, "Tr");
  EXPECT_EQ(room.TripWires, nullptr);
  EXPECT_EQ(room.Lights, nullptr);
}

// Version 1012 adds the sound track and star field, trip wires, guide wires and lights, but
// not yet paths, the stored float, the area name or the nebula colour.
TEST(RoomRecord, Version1012) {
  roomtest::ScopedTemplates templates;
  ZRGuideWire guide;
  std::strcpy(guide.Name, "G");
  guide.FadeState = 3000;
  ZRLight light;
  std::strcpy(light.Name, "L");
  Bytes b;
  b.Text("Mid", 50).F32(60).F32(40).F32(10).I32(3).I32(0).F32(0).F32(60).F32(0).F32(40).Raw(StartPoints("S"));
  b.Section({WallRecord(1012, "W", 0, 0, 5, 5)});
  b.Section({});
  b.Section({});
  b.Section({Bytes().Text("T", 50).F3(0, 0, 0).F3(1, 1, 0).str()});
  b.Section({ElementRecord(guide, 1012)});
  b.Section({ElementRecord(light, 1012)});
  b.Section({});

  ZRRoom room;
  std::strcpy(room.AreaName, "Kept");
  Read(room, b.str(), 1012);
  EXPECT_EQ(room.SoundTrack, 3);
  EXPECT_EQ(room.StarField, 0);
  EXPECT_STREQ(room.AreaName, "Kept");
  EXPECT_EQ(room.NebulaColor[0], 255.0f);
  ASSERT_NE(room.TripWires, nullptr);
  EXPECT_EQ(room.TripWires->Valid, 1);
  EXPECT_EQ(room.TripWires->P1, Vec3(1, 1, 0));
  ASSERT_NE(room.GuideWires, nullptr);
  EXPECT_EQ(room.GuideWires->FadeState, 3000);
  EXPECT_STREQ(room.Lights->Name, "L");
  EXPECT_EQ(room.Paths, nullptr);
}

// A read links every element at the head of its list, so each write after a read reverses
// every list but a trigger's reactions; a second round trip restores the order.
TEST(RoomRecord, ReadReversesEveryList) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  for (const char* n : {"3", "2", "1"}) {
    AddWall(room, n, 0, 0, 1, 0);
    AddObject(room, 0, 12, n);
    auto* a = new ZRArea;
    std::strcpy(a->Name, n);
    a->Next = room.Areas;
    room.Areas = a;
    auto* t = new ZRTripWire;
    std::strcpy(t->Name, n);
    t->Valid = 1;
    t->Next = room.TripWires;
    room.TripWires = t;
    auto* g = new ZRGuideWire;
    std::strcpy(g->Name, n);
    g->Valid = 1;
    g->Next = room.GuideWires;
    room.GuideWires = g;
    auto* p = new ZRPath;
    std::strcpy(p->Name, n);
    p->Valid = 1;
    p->Next = room.Paths;
    room.Paths = p;
    auto* l = new ZRLight;
    std::strcpy(l->Name, n);
    l->Next = room.Lights;
    room.Lights = l;
    ZRTrigger* tr = NewTrigger(n, {"c2", "c1"}, {"r1", "r2"});  // conditions come out c1, c2
    tr->Next = room.Triggers;
    room.Triggers = tr;
  }
  auto lists = [](const ZRRoom& r) {
    auto light_next = [](ZRLight* l) { return l->NextLight(); };
    auto trigger_next = [](ZRTrigger* t) { return t->NextTrigger(); };
    std::string s = Names(r.Walls) + "|" + Names(r.Objects) + "|" + Names(r.Areas) + "|" + Names(r.TripWires) +
                    "|" + Names(r.GuideWires) + "|" + Names(r.Paths) + "|" + Names(r.Lights, light_next) + "|" +
                    Names(r.Triggers, trigger_next);
    const ZRTrigger* t = r.Triggers;
    s += "|" + Names(t->FirstCondition(), [](ZRTriggerCondition* c) { return static_cast<ZRTriggerCondition*>(c->Next); });
    s += "|" + Names(t->FirstReaction(), [](ZRTriggerReaction* r) { return static_cast<ZRTriggerReaction*>(r->Next); });
    return s;
  };
  EXPECT_EQ(lists(room), "1,2,3|1,2,3|1,2,3|1,2,3|1,2,3|1,2,3|1,2,3|1,2,3|c1,c2|r1,r2");

  ZRRoom once;
  Read(once, Write(room));
  EXPECT_EQ(lists(once), "3,2,1|3,2,1|3,2,1|3,2,1|3,2,1|3,2,1|3,2,1|3,2,1|c2,c1|r1,r2");
  ZRRoom twice;
  Read(twice, Write(once));
  EXPECT_EQ(lists(twice), lists(room));
}

// Elements that are not valid, electriped segments and objects of kinds no room file holds
// are left out; an object of the guy template that is not a guy is written as a new guy at its
// start pose with an empty name.
TEST(RoomRecord, WriterRules) {
  roomtest::ScopedTemplates templates;
  ZRRoom room;
  auto* stale = new ZRTripWire;  // never read: not valid
  room.TripWires = stale;
  room.Paths = new ZRPath;
  room.GuideWires = new ZRGuideWire;
  ZRObject* avatar = AddObject(room, 0, 0, "Avatar");
  avatar->Kind = kKindAvatar;
  AddObject(room, 0, 7, "Lost", Vec3(3, 4, 0), Vec3(0, 0, 45));  // a plain object of the guy template
  AddObject(room, 200, 7, "Real", Vec3(5, 6, 0));
  auto* head = static_cast<ZRElectriped*>(AddObject(room, 3, 31, "Pede"));
  head->CreateSegments(room.Objects);

  const std::string bytes = Write(room);
  ZRRoom back;
  Read(back, bytes);
  EXPECT_EQ(back.TripWires, nullptr);
  EXPECT_EQ(back.Paths, nullptr);
  EXPECT_EQ(back.GuideWires, nullptr);
  // Read back in reverse: the plain object is now a guy; the electriped rebuilt its segments.
  int objects = 0, segments = 0;
  for (ZRObject* o = back.Objects; o; o = o->Next) {
    ++objects;
    if (o->TemplateIndex == 32 || o->TemplateIndex == 33) ++segments;
  }
  EXPECT_EQ(objects, 3 + 20);
  EXPECT_EQ(segments, 20);
  EXPECT_EQ(back.FindObject("Avatar"), nullptr);
  EXPECT_EQ(back.FindObject("Lost"), nullptr);
  ZRObject* real = back.FindObject("Real");
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->Kind, kKindGuy);
  ZRObject* converted = back.Objects;  // written last, read last, so at the head
  EXPECT_STREQ(converted->Name, "");
  EXPECT_EQ(converted->TemplateIndex, 7);
  EXPECT_EQ(converted->Kind, kKindGuy);
  EXPECT_NE(dynamic_cast<ZRGuy*>(converted), nullptr);
  EXPECT_EQ(converted->StartPosition, Vec3(3, 4, 0));
  EXPECT_EQ(converted->StartRotation, Vec3(0, 0, 45));
  // Both guys are creatures.
  int creatures = 0;
  for (ZRObject* c = back.Creatures; c; c = c->NextCreature) ++creatures;
  EXPECT_EQ(creatures, 2);
}

// The object factory makes the class of each stored kind; objects of the templates that start
// in action state 2 get it, guys and electripeds excepted.
TEST(RoomRecord, ObjectFactory) {
  roomtest::ScopedTemplates templates;
  const int32_t kinds[] = {0, 2, 3, 5, 6, 7, 10, 11, 20, 30, 40, 50, 100, 200};
  ZRRoom room;
  for (int32_t kind : kinds) AddObject(room, kind, kind == 3 ? 31 : 12, "");
  AddObject(room, 0, 53, "Plain53");
  AddObject(room, 11, 120, "Barrier120");
  AddObject(room, 11, 125, "Barrier125");
  AddObject(room, 200, 98, "Guy98");

  ZRRoom back;
  Read(back, Write(room));
  // Every kind comes back as its class, in reverse order; segments stand in front of the
  // electriped.
  std::vector<int32_t> read_kinds;
  for (ZRObject* o = back.Objects; o; o = o->Next) {
    if (o->TemplateIndex == 32 || o->TemplateIndex == 33) continue;
    if (o->Name[0] == '\0') read_kinds.push_back(o->Kind);
  }
  EXPECT_EQ(read_kinds, std::vector<int32_t>(std::begin(kinds), std::end(kinds)));
  EXPECT_EQ(back.FindObject("Plain53")->ActionState, 2);
  EXPECT_EQ(back.FindObject("Barrier120")->ActionState, 2);
  EXPECT_EQ(back.FindObject("Barrier125")->ActionState, 1);
  EXPECT_NE(back.FindObject("Guy98")->ActionState, 2);
}

}  // namespace
