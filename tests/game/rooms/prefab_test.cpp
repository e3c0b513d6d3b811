// Prefab room files: the path, the layout, what the prefab writer and reader do differently
// from the room record, and files that cannot be opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "framework/TavrelGlobals.h"
#include "game/rooms/RoomFixtures.h"
#include "support/TempFolder.h"

namespace {

using roomtest::AddObject;
using roomtest::AddWall;

TEST(PrefabRoom, PathGetsTheExtensionOnce) {
  EXPECT_EQ(ZRRoom::PrefabPath("Cave"), "Rooms\\Cave.zrr");
  EXPECT_EQ(ZRRoom::PrefabPath("Cave.zrr"), "Rooms\\Cave.zrr");
  EXPECT_EQ(ZRRoom::PrefabPath(""), "Rooms\\.zrr");
}

class PrefabFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveWorkingDirectory();
    std::filesystem::create_directories("Rooms");
    std::filesystem::create_directories("Elsewhere");
  }
  roomtest::ScopedTemplates templates;
  zrtest::TempFolder dir;
};

// No version word and no sound track or star field; objects are written unchanged (a plain
// object of the guy template stays one), doom balls included; the reader sets no action
// state 2 and builds no navigation graph. The working folder is restored first.
TEST_F(PrefabFiles, RoundTrip) {
  ZRRoom room;
  room.SetNameAndBounds("Pre", 50, 60, 1, 49, 2, 58);
  room.SoundTrack = 3;
  room.StarField = 0;
  room.StoredFloat = 2.5f;
  std::strcpy(room.AreaName, "Zone");
  AddWall(room, "W", 0, 0, 10, 0);
  AddObject(room, 0, 7, "NotAGuy", Vec3(1, 1, 0));
  AddObject(room, 20, 10, "Ball");
  AddObject(room, 0, 53, "Door");
  AddObject(room, 0, 148, "", Vec3(0, 0, 0));
  AddObject(room, 0, 148, "", Vec3(5, 5, 0));

  ASSERT_EQ(chdir("Elsewhere"), 0);
  ASSERT_TRUE(room.SaveFile("Pre"));
  ASSERT_TRUE(dir.Exists("Rooms/Pre.zrr"));

  ZRRoom empty;
  const std::string empty_file = roomtest::WriteBytes([&](TavrelBinaryWriter& f) { empty.WritePrefab(f); });
  EXPECT_EQ(empty_file.size(), 50u + 12 + 4 + 50 + 12 + 16 + 20 * 62 + 8 * 4);

  ZRRoom back;
  back.SoundTrack = 7;
  ASSERT_TRUE(back.LoadFile("Pre.zrr"));
  EXPECT_STREQ(back.Name, "Pre");
  EXPECT_EQ(back.SoundTrack, 7);
  EXPECT_EQ(back.StarField, 1);
  EXPECT_EQ(back.StoredFloat, 2.5f);
  EXPECT_STREQ(back.AreaName, "Zone");
  EXPECT_EQ(back.PlayAreaMaxY, 58.0f);
  ZRObject* not_a_guy = back.FindObject("NotAGuy");
  ASSERT_NE(not_a_guy, nullptr);
  EXPECT_EQ(not_a_guy->Kind, kKindObject);
  EXPECT_EQ(back.Creatures, nullptr);
  ASSERT_NE(back.FindObject("Ball"), nullptr);
  EXPECT_EQ(back.FindObject("Ball")->Kind, kKindDoomBall);
  EXPECT_NE(back.FindObject("Door")->ActionState, 2);
  EXPECT_EQ(back.NavNodeCount, 0);
  EXPECT_STREQ(back.Walls->Name, "W");
}

TEST_F(PrefabFiles, FilesThatCannotBeOpened) {
  ZRRoom room;
  AddObject(room, 0, 12, "Kept");
  EXPECT_FALSE(room.LoadFile("Missing"));
  EXPECT_STREQ(room.Objects->Name, "Kept");
  EXPECT_EQ(room.Objects->Next, nullptr);
  EXPECT_FALSE(room.SaveFile("No\\Such\\Folder\\Room"));
}

TEST_F(PrefabFiles, DamagedFileIsAnErrorNamingIt) {
  ZRRoom room;
  AddObject(room, 0, 12, "Box");
  ASSERT_TRUE(room.SaveFile("Cut"));
  std::string bytes = dir.Read("Rooms/Cut.zrr");
  dir.Write("Rooms/Cut.zrr", bytes.substr(0, bytes.size() - 3));
  ZRRoom back;
  roomtest::ExpectFileError("Rooms\\Cut.zrr", [&] { back.LoadFile("Cut"); });
  EXPECT_EQ(back.Objects, nullptr);
}

}  // namespace
