// World files: the three layouts the reader takes, the reversal of the levels by a load and a
// save, and damaged or hostile names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelError.h"
#include "game/world/WorldFixture.h"

namespace {

using zrtest::WorldFixture;

std::vector<std::string> LevelNames(const ZRLevel* head) {
  std::vector<std::string> names;
  for (const ZRLevel* l = head; l; l = l->Next) names.push_back(l->Name);
  return names;
}

// A level record without rooms at an old version: the name, the cells, the further word of
// versions up to 1004, the end of the rooms.
void WriteBareLevel(TavrelBinaryWriter& f, const char* name, int32_t version) {
  char field[100] = {};
  CopyText(field, name);
  f.WriteText(field);
  f.WriteInt32(2);
  f.WriteInt32(3);
  if (version <= 1004) f.WriteInt32(77);
  f.WriteInt32(1);
}

TEST(WorldFiles, OldAndNewLayoutsLoadWithTheirLevelsReversed) {
  WorldFixture f;
  {
    TavrelBinaryWriter w("Worlds\\v1004.zrw");
    w.WriteInt32(1004);
    w.WriteInt32(2);  // the level count
    WriteBareLevel(w, "First", 1004);
    WriteBareLevel(w, "Second", 1004);
    w.Close();
  }
  {
    TavrelBinaryWriter w("Worlds\\v1010.zrw");
    w.WriteInt32(1010);
    for (const char* name : {"First", "Second"}) {
      w.WriteInt32(0);
      WriteBareLevel(w, name, 1010);
    }
    w.WriteInt32(1);
    w.Close();
  }
  for (const char* file : {"v1004.zrw", "v1010.zrw"}) {
    f.world.WorldFileFlag = 5;
    ASSERT_TRUE(f.world.LoadWorld(file));
    EXPECT_EQ(LevelNames(f.world.Levels), (std::vector<std::string>{"Second", "First"})) << file;
    EXPECT_EQ(f.world.Levels->CellsY, 3);
    EXPECT_EQ(f.world.WorldFileFlag, 1) << file;  // no flag word before 1025
    EXPECT_STREQ(f.world.WorldName, file);
    f.world.UnloadLevels();
  }

  // Saved again (version 1025, flag 1) the file holds them in the order of the world, the
  // reverse of the first file's; loaded into a world that has levels already, they go in front
  // of those, reversed once more.
  ASSERT_TRUE(f.world.LoadWorld("v1010.zrw"));
  ASSERT_TRUE(f.world.SaveWorld("again.zrw"));
  {
    TavrelBinaryReader r("Worlds\\again.zrw");
    EXPECT_EQ(r.ReadInt32(), 1025);
    EXPECT_EQ(r.ReadInt32(), 1);
    EXPECT_EQ(r.ReadInt32(), 0);
    char name[100];
    r.ReadText(name);
    EXPECT_STREQ(name, "Second");
  }
  ASSERT_TRUE(f.world.LoadWorld("again.zrw"));
  EXPECT_EQ(LevelNames(f.world.Levels), (std::vector<std::string>{"First", "Second", "Second", "First"}));
  EXPECT_EQ(f.world.WorldFileFlag, 1);
}

TEST(WorldFiles, DamagedMissingAndHostileFilesLoadNothing) {
  WorldFixture f;
  f.WriteWorld("whole.zrw");
  std::string bytes = f.folder.Read("Worlds/whole.zrw");
  f.folder.Write("Worlds/short.zrw", bytes.substr(0, bytes.size() - 6));
  f.folder.Write("Worlds/count.zrw", std::string("\xEC\x03\0\0\xFF\xFF\xFF\x7F", 8));  // 1004, 2^31 - 1 levels
  ASSERT_TRUE(f.world.LoadWorld("whole.zrw"));
  for (const char* name : {"short.zrw", "count.zrw"}) {
    try {
      f.world.LoadWorld(name);
      ADD_FAILURE() << name << " read";
    } catch (const TavrelError& e) {
      EXPECT_EQ(e.Code, 5);
      EXPECT_NE(std::string(e.GetMessage()).find(name), std::string::npos) << e.GetMessage();
    }
    EXPECT_EQ(LevelNames(f.world.Levels), (std::vector<std::string>{"Level"})) << name;
  }
  EXPECT_FALSE(f.world.LoadWorld("none.zrw"));
  EXPECT_FALSE(f.world.LoadWorld("..\\whole.zrw"));
  EXPECT_FALSE(f.world.SaveWorld("..\\outside.zrw"));
  EXPECT_FALSE(f.folder.Exists("outside.zrw"));
  EXPECT_NE(f.GlobalLog().find("World file name refused: ..\\outside.zrw"), std::string::npos);
  // A name longer than the field is kept cut.
  f.world.LoadWorld(std::string(150, 'w').c_str());
  EXPECT_EQ(std::string(f.world.WorldName), std::string(99, 'w'));
}

}  // namespace
