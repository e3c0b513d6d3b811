// Room records from damaged or hostile files: every read stops at the end of the file, and
// the whole read is then an error naming the file that leaves the room as it was.
#include <gtest/gtest.h>

#include "game/rooms/RoomFixtures.h"
#include "objects/ZRElectriped.h"
#include "room/ZRGuideWire.h"
#include "room/ZRLight.h"
#include "room/ZRPath.h"
#include "room/ZRTrigger.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;
using roomtest::Bytes;
using roomtest::ReadBytes;
using roomtest::StartPoints;
using roomtest::WriteBytes;

std::string Record(ZRRoom& room) {
  return WriteBytes([&](TavrelBinaryWriter& f) { room.Write(f, 1025); });
}

// A room that already holds something, so that "as it was" is not just "empty".
void Furnish(ZRRoom& room) {
  room.SetNameAndBounds("Before", 10, 10, 0, 10, 0, 10);
  AddObject(room, 200, 7, "OldGuy");
  AddWall(room, "OldWall", 0, 0, 1, 1);
}

TEST(DamagedRecords, EveryTruncationIsAnError) {
  roomtest::ScopedTemplates templates;
  ZRRoom source;
  source.SetNameAndBounds("Full", 100, 100, 0, 100, 0, 100);
  AddWall(source, "W", 0, 0, 10, 0);
  AddObject(source, 0, 12, "Box");
  AddObject(source, 200, 7, "Guy");
  AddObject(source, 3, 31, "Pede");
  source.Areas = new ZRArea;
  source.TripWires = new ZRTripWire;
  source.TripWires->Valid = 1;
  source.GuideWires = new ZRGuideWire;
  source.GuideWires->Valid = 1;
  source.Paths = new ZRPath;
  source.Paths->Valid = 1;
  source.Paths->Points = {Vec3(1, 1, 0), Vec3(2, 2, 0)};
  source.Lights = new ZRLight;
  ZRTrigger* t = source.AddTrigger("T");
  auto* c = new ZRTriggerCondition;
  c->SetType(4000);  // two name parameters
  t->AddCondition(c);
  auto* r = new ZRTriggerReaction;
  r->SetType(9000);
  t->AddReaction(r);
  const std::string whole = Record(source);

  ZRRoom room;
  Furnish(room);
  const std::string before = Record(room);
  for (size_t size = 0; size < whole.size(); ++size) {
    roomtest::ExpectReadError(whole.substr(0, size), [&](TavrelBinaryReader& f) { room.Read(f, 1025); });
    if (Record(room) != before) {
      ADD_FAILURE() << "a record cut to " << size << " bytes changed the room";
      break;
    }
  }
  EXPECT_EQ(room.Creatures, room.FindObject("OldGuy"));
  EXPECT_EQ(room.Creatures->NextCreature, nullptr);
  ReadBytes(whole, [&](TavrelBinaryReader& f) { room.Read(f, 1025); });
  EXPECT_STREQ(room.Name, "Full");
}

// What a hostile record may hold: an object kind no room file has, counts beyond what the
// file holds, and names without a terminator.
TEST(DamagedRecords, HostileContents) {
  roomtest::ScopedTemplates templates;
  auto header = [](const char* name) {
    Bytes b;
    b.Text(name, 50).F32(1).F32(1).F32(0).I32(0).I32(1).F32(0).Text("", 50).F3(0, 0, 0);
    b.F32(0).F32(1).F32(0).F32(1).Raw(StartPoints("S"));
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  // A kind without a class, followed by words that would read as the end of every section
  // if the kind were skipped: the record cannot be skipped, so it must not read as whole.
  for (int32_t kind : {1, 4, 12345, -1}) {
    Bytes b = header("Kinds");
    b.Section({}).I32(0).I32(kind).I32(1);
    for (int i = 0; i < 6; ++i) b.Section({});
    cases.push_back({"object kind", b.str()});
  }
  {
    Bytes b = header("Points");
    b.Section({}).Section({}).Section({}).Section({}).Section({});
    b.I32(0).Text("P", 50).F32(1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0x7FFFFFFF).Raw(std::string(64, '\0'));
    cases.push_back({"path point count", b.str()});
  }
  {
    Bytes b = header("Params");
    for (int i = 0; i < 7; ++i) b.Section({});
    b.I32(0).Text("T", 50).I32(0).I32(2000).I32(0x40000000).Raw(std::string(64, '\0'));
    cases.push_back({"parameter count", b.str()});
  }
  {
    Bytes b = header("Params");
    for (int i = 0; i < 7; ++i) b.Section({});
    b.I32(0).Text("T", 50).I32(0).I32(2000).I32(-3).Raw(std::string(64, '\0'));
    cases.push_back({"negative parameter count", b.str()});
  }
  for (const Case& c : cases) {
    ZRRoom room;
    Furnish(room);
    const std::string before = Record(room);
    roomtest::ExpectReadError(c.bytes, [&](TavrelBinaryReader& f) { room.Read(f, 1025); });
    EXPECT_EQ(Record(room), before) << c.what;
  }

  // Names are terminated within their fields.
  Bytes b;
  b.Raw(std::string(50, 'N')).F32(1).F32(1).F32(0).I32(0).I32(1).F32(0).Raw(std::string(50, 'A')).F3(0, 0, 0);
  b.F32(0).F32(1).F32(0).F32(1);
  for (int i = 0; i < 20; ++i) b.Raw(std::string(50, 'S')).F3(0, 0, 0);
  b.Section({}).Section({}).Section({Bytes().Raw(std::string(50, 'Z')).F3(0, 0, 0).F32(1).str()});
  for (int i = 0; i < 5; ++i) b.Section({});
  ZRRoom room;
  EXPECT_EQ(ReadBytes(b.str(), [&](TavrelBinaryReader& f) { room.Read(f, 1025); }), 0u);
  EXPECT_EQ(std::strlen(room.Name), 49u);
  EXPECT_EQ(std::strlen(room.AreaName), 49u);
  EXPECT_EQ(std::strlen(room.StartPoints[19].Name), 49u);
  EXPECT_EQ(std::strlen(room.Areas->Name), 49u);
}

}  // namespace
