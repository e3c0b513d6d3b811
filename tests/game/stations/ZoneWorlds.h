// The game's zones as the build's data folder holds them, for the tests of what the zones
// place: every world file read, and a room fixture whose templates have the data's radii,
// masses and fixed flags.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/TavrelBinaryFile.h"
#include "platform/files.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "support/room/RoomFixture.h"

namespace zonetest {

inline std::string Setting(const char* section, const char* key, const char* file) {
  char value[64];
  platform::GetProfileString(section, key, "0", value, sizeof value, std::string(ZR_SOURCE_DIR) + "/data/" + file);
  return value;
}

// The fixture's templates take the data's radius, fixed flag and the mass the loader gives.
inline void UseDataTemplates(zrtest::RoomFixture& f) {
  const float multiplier = static_cast<float>(std::atof(Setting("GAME_INFO", "MassMultiplier", "ZR.tvi").c_str()));
  for (int32_t t = 0; t < zrtest::RoomFixture::kTemplateCount; ++t) {
    char section[32];
    std::snprintf(section, sizeof section, "OBJECTDEF%d", t);
    const float radius = static_cast<float>(std::atof(Setting(section, "Radius", "Objects.tvi").c_str()));
    if (!(radius > 0.0f)) continue;
    f.templates[t].Radius = radius;
    f.templates[t].Mass = radius * radius * radius * multiplier * 0.6f;
    f.templates[t].Fixed = std::atoi(Setting(section, "Fixed", "Objects.tvi").c_str());
  }
}

// The levels of "Worlds\<file>" of the built data folder; the caller owns them.
inline ZRLevel* LoadZone(const std::string& file) {
  ZRWorldFileLevels world;
  TavrelBinaryReader reader(std::string(ZR_BINARY_DIR) + "/data/Worlds/" + file);
  ReadWorldFileLevels(reader, &world);
  return world.Levels;
}

inline void FreeLevels(ZRLevel* levels) {
  while (levels) {
    ZRLevel* next = levels->Next;
    delete levels;
    levels = next;
  }
}

// Calls `visit` with every zone file's name and levels; answers the number of zones.
inline int ForEachZone(const std::function<void(const std::string& file, ZRLevel* levels)>& visit) {
  namespace fs = std::filesystem;
  const fs::path worlds = std::string(ZR_BINARY_DIR) + "/data/Worlds";
  EXPECT_TRUE(fs::is_directory(worlds)) << worlds << ": the build makes the data folder";
  if (!fs::is_directory(worlds)) return 0;
  int zones = 0;
  for (const auto& e : fs::directory_iterator(worlds)) {
    const std::string file = e.path().filename().string();
    SCOPED_TRACE(file);
    ZRLevel* levels = LoadZone(file);
    visit(file, levels);
    FreeLevels(levels);
    ++zones;
  }
  return zones;
}

}  // namespace zonetest
