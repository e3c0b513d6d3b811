// The zones of the build's data folder for the room tests: the fixture's templates sized as
// the data sizes them, every room of every world file, and a few seconds of a room in play.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "framework/TavrelGlobals.h"
#include "platform/files.h"
#include "platform/random.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "support/room/RoomFixture.h"

namespace zrtest {

// A value of one of the sample data's settings files (its source, data/<file>).
inline std::string DataSetting(const char* section, const char* key, const char* file) {
  char value[64];
  platform::GetProfileString(section, key, "0", value, sizeof value, std::string(ZR_SOURCE_DIR) + "/data/" + file);
  return value;
}

// The fixture's templates get the data's radii and the masses the loader gives them.
inline void UseDataTemplateSizes(RoomFixture& fixture) {
  const float multiplier = static_cast<float>(std::atof(DataSetting("GAME_INFO", "MassMultiplier", "ZR.tvi").c_str()));
  for (int32_t t = 0; t < RoomFixture::kTemplateCount; ++t) {
    char section[32];
    std::snprintf(section, sizeof section, "OBJECTDEF%d", t);
    const float radius = static_cast<float>(std::atof(DataSetting(section, "Radius", "Objects.tvi").c_str()));
    if (!(radius > 0.0f)) continue;
    fixture.templates[t].Radius = radius;
    fixture.templates[t].Mass = radius * radius * radius * multiplier * 0.6f;
  }
}

// The data folder's wall definitions (Walls.tvi of the built data folder) in place of the
// fixture's table, loaded as the game loads them. The fixture's definitions have no action
// shapes and no gate passage, so on them the avatar never touches a wall: "Player Enter Gate"
// and the other touch conditions can only hold on the data's. Call it before reading a world
// file, since the walls take their definitions as they are read. Answers the count loaded.
inline int32_t UseDataWallDefs(RoomFixture& fixture) {
  namespace fs = std::filesystem;
  const fs::path back = fs::current_path();
  fs::current_path(std::string(ZR_BINARY_DIR) + "/data");
  SaveWorkingDirectory();
  fixture.resources.LoadWallDefs();
  fs::current_path(back);
  SaveWorkingDirectory();
  return fixture.resources.WallDefCount;
}

// Calls `fn(room, file name)` for every room of every world file of the built data folder, the
// world file's name traced; answers the number of world files.
template <class Fn>
int ForEachBuiltRoom(Fn&& fn) {
  namespace fs = std::filesystem;
  const fs::path worlds = std::string(ZR_BINARY_DIR) + "/data/Worlds";
  EXPECT_TRUE(fs::is_directory(worlds)) << worlds << ": the build makes the data folder";
  if (!fs::is_directory(worlds)) return 0;
  int zones = 0;
  for (const auto& e : fs::directory_iterator(worlds)) {
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    ZRWorldFileLevels world;
    {
      TavrelBinaryReader file(e.path().string());
      ReadWorldFileLevels(file, &world);
    }
    for (ZRLevel* level = world.Levels; level; level = level->Next)
      for (ZRRoom* room = level->Rooms; room; room = room->Next) fn(*room, name);
    while (world.Levels) {
      ZRLevel* next = world.Levels->Next;
      delete world.Levels;
      world.Levels = next;
    }
    ++zones;
  }
  return zones;
}

// Three seconds of the room in play with the avatar at the room's first start point.
inline void PlayBuiltRoom(RoomFixture& fixture, ZRRoom& room) {
  const ZRStartPoint* start = nullptr;
  for (const ZRStartPoint& s : room.StartPoints)
    if (!start && s.Name[0] != '\0' && std::string(s.Name) != "NULL") start = &s;
  ASSERT_NE(start, nullptr);
  fixture.avatar->Start(0, 0, start->Position.x, start->Position.y, 0, 0, 0, 0, "Tester");
  room.Start();
  for (int i = 0; i < 300; ++i) {
    platform::Srand(static_cast<unsigned int>(i));
    fixture.input.Poll();
    room.Tick(&fixture.input, &fixture.queue, 0.01f, &fixture.play_time);
  }
  room.Stop();
}

}  // namespace zrtest
