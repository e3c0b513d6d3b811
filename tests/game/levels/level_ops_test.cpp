// A level's operations on its rooms and level areas: areas added, pruned and linked, start
// points and walls found and listed, properties of the selected rooms, clearing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/RoomFixtures.h"
#include "platform/fake/fake_graphics_device.h"
#include "room/ZRLevel.h"
#include "room/ZRLevelArea.h"

namespace {

using roomtest::AddRoom;

std::vector<std::string> AreaNames(const ZRLevel& level) {
  std::vector<std::string> names;
  for (ZRLevelArea* a = level.LevelAreas; a; a = a->Next) names.push_back(a->Name);
  return names;
}

TEST(LevelAreas, AddRefusesEmptyAndTakenNames) {
  ZRLevel level;
  EXPECT_EQ(level.AddArea(""), nullptr);
  EXPECT_EQ(level.AddArea(nullptr), nullptr);
  ZRLevelArea* north = level.AddArea("North");
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(level.AddArea("North"), nullptr);
  EXPECT_NE(level.AddArea("north"), nullptr);  // names compare case-sensitively
  EXPECT_EQ(AreaNames(level), (std::vector<std::string>{"north", "North"}));
  EXPECT_EQ(north->ReqStars, 0);
}

// A room moved to a new area: the new area is added, the old one goes once no room names it,
// an area that another room still names stays, and the room links to its new area.
TEST(LevelAreas, RenameAddAndPrune) {
  ZRLevel level;
  ZRRoom* moved = AddRoom(level, "R1", "Old");
  ZRRoom* stays = AddRoom(level, "R2", "Shared");
  ZRRoom* shares = AddRoom(level, "R3", "Shared");
  for (const char* n : {"Unused", "Shared", "Old"}) level.AddArea(n);
  level.LinkRoomsToAreas();
  EXPECT_EQ(moved->LevelArea, level.FindArea("Old"));

  std::strcpy(moved->AreaName, "New");
  level.AddArea("New");
  level.PruneAreas();
  EXPECT_EQ(AreaNames(level), (std::vector<std::string>{"New", "Shared"}));
  EXPECT_EQ(moved->LevelArea, level.FindArea("New"));
  EXPECT_EQ(stays->LevelArea, level.FindArea("Shared"));
  EXPECT_EQ(shares->LevelArea, stays->LevelArea);
}

// A room that names no area never links to one, not even to an area of an empty name that a
// file brought in.
TEST(LevelAreas, EmptyAreaNameLinksToNothing) {
  ZRLevel level;
  ZRRoom* room = AddRoom(level, "R", "");
  room->LevelArea = reinterpret_cast<ZRLevelArea*>(&level);  // stale
  auto* unnamed = new ZRLevelArea;
  level.LevelAreas = unnamed;
  level.LinkRoomsToAreas();
  EXPECT_EQ(room->LevelArea, nullptr);
  ZRRoom* elsewhere = AddRoom(level, "R2", "Nowhere");
  level.LinkRoomsToAreas();
  EXPECT_EQ(elsewhere->LevelArea, nullptr);
}

TEST(Level, FindStartAndWall) {
  ZRLevel level;
  ZRRoom* second = AddRoom(level, "B");
  ZRRoom* first = AddRoom(level, "A");
  std::strcpy(first->StartPoints[0].Name, "Door");
  std::strcpy(second->StartPoints[3].Name, "World Start");
  roomtest::AddWall(*second, "Gate", 0, 0, 1, 0);

  EXPECT_EQ(level.FindStart("World Start"), &second->StartPoints[3]);
  EXPECT_EQ(level.CurrentRoom, second);
  // "NULL" is a name like any other: the first point that carries it.
  EXPECT_EQ(level.FindStart("NULL"), &first->StartPoints[1]);
  EXPECT_EQ(level.CurrentRoom, first);
  EXPECT_EQ(level.FindStart("world start"), nullptr);
  EXPECT_EQ(level.CurrentRoom, first);
  EXPECT_EQ(level.FindWall("Gate"), second->Walls);
  EXPECT_EQ(level.CurrentRoom, second);
  EXPECT_EQ(level.FindWall("Nope"), nullptr);
}

TEST(Level, Listings) {
  ZRLevel level;
  ZRRoom* b = AddRoom(level, "B");
  ZRRoom* a = AddRoom(level, "A");
  std::strcpy(a->StartPoints[2].Name, "A2");
  std::strcpy(a->StartPoints[5].Name, "");
  std::strcpy(b->StartPoints[0].Name, "B0");
  roomtest::AddWall(*a, "", 0, 0, 1, 0);
  roomtest::AddWall(*a, "WA", 0, 0, 1, 0);
  roomtest::AddWall(*b, "WB", 0, 0, 1, 0);
  std::vector<std::string> names;
  level.ListStarts([&](const char* n) { names.push_back(n); });
  EXPECT_EQ(names, (std::vector<std::string>{"A2", "B0"}));
  names.clear();
  level.ListWalls([&](const char* n) { names.push_back(n); });
  EXPECT_EQ(names, (std::vector<std::string>{"WA", "WB"}));
}

TEST(Level, SelectedRoomPropertiesDeviceAndClear) {
  ZRLevel level;
  ZRRoom* plain = AddRoom(level, "Plain");
  ZRRoom* chosen = AddRoom(level, "Chosen");
  chosen->Selected = 1;
  level.SetSelectedRoomProperties("Renamed", "Zone", 45, 2, 0, 10, 20, 30);
  EXPECT_STREQ(chosen->Name, "Renamed");
  EXPECT_STREQ(chosen->AreaName, "Zone");
  EXPECT_EQ(chosen->Hue, 45.0f);
  EXPECT_EQ(chosen->SoundTrack, 2);
  EXPECT_EQ(chosen->StarField, 0);
  EXPECT_EQ(chosen->NebulaColor[2], 30.0f);
  EXPECT_STREQ(plain->Name, "Plain");
  EXPECT_EQ(plain->StarField, 1);

  platform::FakeGraphicsDevice device(platform::PresentParameters{}, platform::DeviceCaps{}, 64, 48);
  level.InitDev(&device);
  EXPECT_EQ(plain->Device, &device);
  EXPECT_EQ(chosen->Device, &device);

  std::strcpy(level.Name, "L");
  level.CellsX = 3;
  level.CellsY = 4;
  level.AddArea("Zone");
  level.CurrentRoom = plain;
  level.Clear();
  EXPECT_EQ(level.Rooms, nullptr);
  EXPECT_EQ(level.LevelAreas, nullptr);
  EXPECT_EQ(level.CurrentRoom, nullptr);
  EXPECT_STREQ(level.Name, "");
  EXPECT_EQ(level.CellsX, 0);
  EXPECT_EQ(level.CellsY, 0);
}

TEST(Level, PrefabRoomIsOwnedAndReplaced) {
  ZRLevel level;
  level.SetPrefabRoom(new ZRRoom);
  level.SetPrefabRoom(new ZRRoom);  // the first is deleted (the leak checker would see it)
  level.SetPrefabRoom(level.PrefabRoom);
  EXPECT_NE(level.PrefabRoom, nullptr);
}

}  // namespace
