// Level files, area files, the level record of world files and a world file's level list:
// layouts, order, what each reader adds, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/TavrelGlobals.h"
#include "game/rooms/RoomFixtures.h"
#include "platform/fake/fake_graphics_device.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"
#include "support/TempFolder.h"

namespace {

using roomtest::AddRoom;
using roomtest::Bytes;
using roomtest::ReadBytes;
using roomtest::RoomRecordBytes;
using roomtest::WallRecord;
using roomtest::WriteBytes;

std::string RoomNames(const ZRLevel& level) { return roomtest::Names(level.Rooms); }
std::string AreaNames(const ZRLevel& level) { return roomtest::Names(level.LevelAreas); }

std::string RoomRecord(ZRRoom& room) {
  return WriteBytes([&](TavrelBinaryWriter& f) { room.Write(f, 1025); });
}

class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveWorkingDirectory();
    for (const char* d : {"Levels", "Areas"}) std::filesystem::create_directories(d);
    std::strcpy(level.Name, "Caves");
    level.CellsX = 4;
    level.CellsY = 3;
    AddRoom(level, "R3", "West");
    AddRoom(level, "R2", "East");
    AddRoom(level, "R1", "West");
    level.AddArea("East")->ReqStars = 2;
    level.AddArea("West")->ReqStars = 5;
  }
  zrtest::TempFolder dir;
  ZRLevel level;
};

TEST_F(LevelFiles, PathsGetTheirExtensionOnce) {
  EXPECT_EQ(ZRLevel::LevelPath("Caves"), "Levels\\Caves.zrl");
  EXPECT_EQ(ZRLevel::LevelPath("Caves.zrl"), "Levels\\Caves.zrl");
  EXPECT_EQ(ZRLevel::AreaPath("West"), "Areas\\West.zra");
  EXPECT_EQ(ZRLevel::AreaPath("West.zra"), "Areas\\West.zra");
}

// Name, cells, the rooms at version 1025, the level areas; read back, both lists come in
// reverse, the rooms carry the level's name and link to their areas.
TEST_F(LevelFiles, LevelFile) {
  ASSERT_TRUE(level.SaveLevelFile("Caves"));
  Bytes expected;
  expected.Text("Caves", 100).I32(4).I32(3);
  std::vector<std::string> rooms;
  for (ZRRoom* r = level.Rooms; r; r = r->Next) rooms.push_back(RoomRecord(*r));
  expected.Section({rooms[0], rooms[1], rooms[2]});
  expected.Section({Bytes().Text("West", 50).I32(5).str(), Bytes().Text("East", 50).I32(2).str()});
  EXPECT_EQ(dir.Read("Levels/Caves.zrl"), expected.str());

  ZRLevel back;
  ASSERT_TRUE(back.LoadLevelFile("Caves.zrl"));
  EXPECT_STREQ(back.Name, "Caves");
  EXPECT_EQ(back.CellsX, 4);
  EXPECT_EQ(back.CellsY, 3);
  EXPECT_EQ(RoomNames(back), "R3,R2,R1");
  EXPECT_EQ(AreaNames(back), "East,West");
  for (ZRRoom* r = back.Rooms; r; r = r->Next) {
    EXPECT_STREQ(r->LevelName, "Caves");
    EXPECT_EQ(r->LevelArea, back.FindArea(r->AreaName));
    EXPECT_NE(r->LevelArea, nullptr);
  }
  EXPECT_FALSE(back.LoadLevelFile("Missing"));
  EXPECT_EQ(RoomNames(back), "R3,R2,R1");
}

// The rooms of one area and that area's record; the reader adds them to the level it reads
// into, with that level's name and device.
TEST_F(LevelFiles, AreaFile) {
  ASSERT_TRUE(level.SaveAreaFile("WestRooms", "West"));
  Bytes expected;
  expected.Section({RoomRecord(*level.Rooms), RoomRecord(*level.Rooms->Next->Next)});
  expected.Text("West", 50).I32(5);
  EXPECT_EQ(dir.Read("Areas/WestRooms.zra"), expected.str());

  ZRLevel target;
  std::strcpy(target.Name, "Target");
  platform::FakeGraphicsDevice device(platform::PresentParameters{}, platform::DeviceCaps{}, 64, 48);
  target.InitDev(&device);
  AddRoom(target, "Mine", "West");
  ASSERT_TRUE(target.LoadAreaFile("WestRooms"));
  EXPECT_EQ(RoomNames(target), "R3,R1,Mine");
  EXPECT_EQ(AreaNames(target), "West");
  for (ZRRoom* r = target.Rooms; r; r = r->Next) EXPECT_EQ(r->LevelArea, target.LevelAreas);
  EXPECT_STREQ(target.Rooms->LevelName, "Target");
  EXPECT_EQ(target.Rooms->Device, &device);
  EXPECT_EQ(target.LevelAreas->ReqStars, 5);
}

// When the level does not hold the area, the file ends after its rooms; reading it creates
// no level area (rather than one without a name).
TEST_F(LevelFiles, AreaFileWithoutItsArea) {
  AddRoom(level, "Lost", "Nowhere");
  ASSERT_TRUE(level.SaveAreaFile("Nowhere", "Nowhere"));
  ZRLevel target;
  ASSERT_TRUE(target.LoadAreaFile("Nowhere"));
  EXPECT_EQ(RoomNames(target), "Lost");
  EXPECT_EQ(target.LevelAreas, nullptr);
  EXPECT_EQ(target.Rooms->LevelArea, nullptr);
}

// The level record of a world file, by version: a further word up to 1004, no level areas
// before 1017.
TEST(LevelRecord, ByVersion) {
  struct Case {
    int32_t version;
    bool extra_word, areas;
  };
  for (const Case& c : {Case{1004, true, false}, Case{1005, false, false}, Case{1016, false, false},
                        Case{1017, false, true}, Case{1025, false, true}}) {
    Bytes b;
    b.Text("Lvl", 100).I32(2).I32(5);
    if (c.extra_word) b.I32(777);
    b.Section({RoomRecordBytes(c.version, "A", "S", {}), RoomRecordBytes(c.version, "B")});
    if (c.areas) b.Section({Bytes().Text("Zone", 50).I32(3).str()});
    ZRLevel level;
    EXPECT_EQ(ReadBytes(b.str(), [&](TavrelBinaryReader& f) { level.Load(f, c.version); }), 0u) << c.version;
    EXPECT_STREQ(level.Name, "Lvl");
    EXPECT_EQ(level.CellsY, 5);
    EXPECT_EQ(RoomNames(level), "B,A");
    EXPECT_STREQ(level.Rooms->LevelName, "Lvl");
    EXPECT_EQ(level.LevelAreas != nullptr, c.areas) << c.version;
  }
}

// The world-file reader joins the walls of each room (the corner words start from 0); the
// level-file reader leaves them as the walls were built.
TEST(LevelRecord, JoinsWalls) {
  // A wall along x and one turning up at its second end.
  const std::string room = RoomRecordBytes(1025, "R", "NULL",
                                           {WallRecord(1025, "Up", 10, 0, 10, 10), WallRecord(1025, "Along", 0, 0, 10, 0),
                                            WallRecord(1025, "Alone", 50, 50, 60, 50)});
  Bytes b;
  b.Text("L", 100).I32(1).I32(1).Section({room}).Section({});
  ZRLevel world, file;
  ReadBytes(b.str(), [&](TavrelBinaryReader& f) { world.Load(f, 1025); });
  ReadBytes(b.str(), [&](TavrelBinaryReader& f) { file.ReadLevelFile(f); });
  EXPECT_EQ(world.Rooms->FindWall("Along")->ShapeSets[ZRWall::kSetCorner], 1);
  EXPECT_EQ(world.Rooms->FindWall("Up")->ShapeSets[ZRWall::kSetCorner], 0);
  EXPECT_EQ(world.Rooms->FindWall("Alone")->ShapeSets[ZRWall::kSetCorner], 0);
  EXPECT_EQ(file.Rooms->FindWall("Alone")->ShapeSets[ZRWall::kSetCorner], 1);
}

// A world file's level list: a level count up to 1004, markers after it, the flag word from
// 1025; the levels come in reverse, added to those already held.
TEST(WorldFile, LevelList) {
  auto level_record = [](int32_t version, const char* name) {
    Bytes b;
    b.Text(name, 100).I32(1).I32(1);
    if (version <= 1004) b.I32(0);
    b.Section({});
    if (version >= 1017) b.Section({});
    return b.str();
  };
  struct Case {
    int32_t version, flag;
  };
  for (const Case& c : {Case{1004, 1}, Case{1010, 1}, Case{1025, 7}}) {
    Bytes b;
    b.I32(c.version);
    if (c.version >= 1025) b.I32(c.flag);
    if (c.version <= 1004) {
      b.I32(2).Raw(level_record(c.version, "First")).Raw(level_record(c.version, "Second"));
    } else {
      b.Section({level_record(c.version, "First"), level_record(c.version, "Second")});
    }
    ZRWorldFileLevels world;
    world.Levels = new ZRLevel;
    std::strcpy(world.Levels->Name, "Held");
    EXPECT_EQ(ReadBytes(b.str(), [&](TavrelBinaryReader& f) { ReadWorldFileLevels(f, &world); }), 0u);
    EXPECT_EQ(world.Version, c.version);
    EXPECT_EQ(world.Flag, c.flag);
    EXPECT_EQ(roomtest::Names(world.Levels), "Second,First,Held");
    roomtest::ExpectReadError(Bytes().I32(1004).I32(1 << 28).str(),
                              [&](TavrelBinaryReader& f) { ReadWorldFileLevels(f, &world); });
    EXPECT_EQ(roomtest::Names(world.Levels), "Second,First,Held");
    while (ZRLevel* l = world.Levels) {
      world.Levels = l->Next;
      delete l;
    }
  }

  // Written: version 1025, flag 1, the levels in list order.
  ZRLevel a, b;
  std::strcpy(a.Name, "A");
  std::strcpy(b.Name, "B");
  a.Next = &b;
  const std::string bytes = WriteBytes([&](TavrelBinaryWriter& f) { WriteWorldFileLevels(f, &a); });
  a.Next = nullptr;
  EXPECT_EQ(bytes.substr(0, 8), Bytes().I32(1025).I32(1).str());
  ZRWorldFileLevels back;
  ReadBytes(bytes, [&](TavrelBinaryReader& f) { ReadWorldFileLevels(f, &back); });
  EXPECT_EQ(roomtest::Names(back.Levels), "B,A");
  while (ZRLevel* l = back.Levels) {
    back.Levels = l->Next;
    delete l;
  }
}

// Every cut of a level, area or world file is an error that leaves the level as it was
// (an area file cut right after its rooms is whole: it holds no area).
TEST_F(LevelFiles, EveryTruncationIsAnError) {
  roomtest::ScopedTemplates templates;
  roomtest::AddObject(*level.Rooms, 200, 7, "Guy");
  roomtest::AddWall(*level.Rooms, "W", 0, 0, 5, 5);
  const std::string level_file = WriteBytes([&](TavrelBinaryWriter& f) { level.WriteLevelFile(f); });
  const std::string area_file = WriteBytes([&](TavrelBinaryWriter& f) { level.WriteAreaFile(f, "West"); });
  const std::string world_file = WriteBytes([&](TavrelBinaryWriter& f) { WriteWorldFileLevels(f, &level); });

  ZRLevel target;
  std::strcpy(target.Name, "Target");
  AddRoom(target, "Mine", "West");
  target.AddArea("West");
  const std::string before = WriteBytes([&](TavrelBinaryWriter& f) { target.WriteLevelFile(f); });
  auto unchanged = [&] { return WriteBytes([&](TavrelBinaryWriter& f) { target.WriteLevelFile(f); }) == before; };

  for (size_t size = 0; size < level_file.size(); ++size) {
    roomtest::ExpectReadError(level_file.substr(0, size),
                              [&](TavrelBinaryReader& f) { target.ReadLevelFile(f); });
    ASSERT_TRUE(unchanged()) << "level file cut to " << size;
  }
  const size_t area_rooms_end = area_file.size() - ZRLevelArea::kRecordSize;
  for (size_t size = 0; size < area_file.size(); ++size) {
    if (size == area_rooms_end) continue;
    roomtest::ExpectReadError(area_file.substr(0, size),
                              [&](TavrelBinaryReader& f) { target.ReadAreaFile(f); });
    ASSERT_TRUE(unchanged()) << "area file cut to " << size;
  }
  ZRWorldFileLevels world;
  for (size_t size = 0; size < world_file.size(); ++size) {
    roomtest::ExpectReadError(world_file.substr(0, size),
                              [&](TavrelBinaryReader& f) { ReadWorldFileLevels(f, &world); });
    ASSERT_EQ(world.Levels, nullptr) << "world file cut to " << size;
  }
}

}  // namespace
