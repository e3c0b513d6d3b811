// The electripeds of the game's zones, as the build's data folder holds them: each starts with
// its whole body inside its room, clear of walls, other objects and the room's start points,
// has a navigation graph to hunt along, and stays in its room while it plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRElectriped.h"
#include "platform/files.h"
#include "platform/random.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "support/room/RoomFixture.h"

namespace {

namespace fs = std::filesystem;

// The player's spawn points are kept this far from any part of an electriped.
constexpr float kStartClearance = 16.0f;

std::string Setting(const char* section, const char* key, const char* file) {
  char value[64];
  platform::GetProfileString(section, key, "0", value, sizeof value, std::string(ZR_SOURCE_DIR) + "/data/" + file);
  return value;
}

float TemplateFloat(int32_t t, const char* key) {
  char section[32];
  std::snprintf(section, sizeof section, "OBJECTDEF%d", t);
  return static_cast<float>(std::atof(Setting(section, key, "Objects.tvi").c_str()));
}

void CheckElectriped(const ZRRoom& room, const ZRElectriped& head) {
  SCOPED_TRACE(std::string(room.Name) + " " + head.Name);
  for (const ZRObject* s : head.Segments) ASSERT_NE(s, nullptr);
  std::vector<const ZRObject*> parts{&head};
  parts.insert(parts.end(), std::begin(head.Segments), std::end(head.Segments));
  for (const ZRObject* part : parts) {
    const Vec3& p = part->Body.Position;
    const float r = part->Body.Radius;
    EXPECT_TRUE(p.x - r >= room.PlayAreaMinX && p.x + r <= room.PlayAreaMaxX && p.y - r >= room.PlayAreaMinY &&
                p.y + r <= room.PlayAreaMaxY)
        << "a part at " << p.x << ", " << p.y << " is outside the room";
    for (const ZRObject* o = room.Objects; o; o = o->Next) {
      if (o == &head || ZRElectriped::IsSegment(*o) || o->TemplateIndex == ZRObject::kNavNodeTemplate) continue;
      EXPECT_GE(Distance(o->Body.Position, p), o->Body.Radius + r)
          << "a part at " << p.x << ", " << p.y << " lies on object " << o->TemplateIndex << " " << o->Name;
    }
    for (const ZRStartPoint& start : room.StartPoints) {
      if (start.Name[0] == '\0' || std::string(start.Name) == "NULL") continue;
      EXPECT_GE(Distance(start.Position, p), kStartClearance) << "a part near the start " << start.Name;
    }
  }
  const ZRObject* ahead = &head;
  for (const ZRObject* s : head.Segments) {
    EXPECT_TRUE(room.HasLineOfSight(ahead->Body.Position, s->Body.Position))
        << "a wall runs through the body at " << s->Body.Position.x << ", " << s->Body.Position.y;
    ahead = s;
  }
  EXPECT_GE(room.NavNodeCount, 2) << "no navigation graph to hunt along";
}

// Three seconds of the room in play with the avatar at its first start point: the electriped
// stays a finite body inside the room.
void PlayRoom(zrtest::RoomFixture& fixture, ZRRoom& room, const ZRElectriped& head) {
  SCOPED_TRACE(std::string(room.Name) + " in play");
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
  std::vector<const ZRObject*> parts{&head};
  parts.insert(parts.end(), std::begin(head.Segments), std::end(head.Segments));
  for (const ZRObject* part : parts) {
    const Vec3& p = part->Body.Position;
    EXPECT_TRUE(p.x >= room.PlayAreaMinX && p.x <= room.PlayAreaMaxX && p.y >= room.PlayAreaMinY &&
                p.y <= room.PlayAreaMaxY)
        << "a part at " << p.x << ", " << p.y << " has left the room";
  }
}

TEST(ElectripedZones, EveryElectripedStartsWhollyInsideItsRoomClearOfWallsObjectsAndStartsAndPlays) {
  // The published template table, given the data's sizes and the masses the loader gives them.
  zrtest::RoomFixture fixture;
  const float multiplier = static_cast<float>(std::atof(Setting("GAME_INFO", "MassMultiplier", "ZR.tvi").c_str()));
  for (int32_t t = 0; t < zrtest::RoomFixture::kTemplateCount; ++t) {
    const float radius = TemplateFloat(t, "Radius");
    if (!(radius > 0.0f)) continue;
    fixture.templates[t].Radius = radius;
    fixture.templates[t].Mass = radius * radius * radius * multiplier * 0.6f;
  }
  const fs::path worlds = std::string(ZR_BINARY_DIR) + "/data/Worlds";
  ASSERT_TRUE(fs::is_directory(worlds)) << worlds << ": the build makes the data folder";
  int electripeds = 0, zones = 0;
  for (const auto& e : fs::directory_iterator(worlds)) {
    SCOPED_TRACE(e.path().filename().string());
    ZRWorldFileLevels world;
    {
      TavrelBinaryReader file(e.path().string());
      ReadWorldFileLevels(file, &world);
    }
    for (ZRLevel* level = world.Levels; level; level = level->Next) {
      for (ZRRoom* room = level->Rooms; room; room = room->Next) {
        for (ZRObject* o = room->Objects; o; o = o->Next) {
          if (auto* head = dynamic_cast<ZRElectriped*>(o)) {
            CheckElectriped(*room, *head);
            PlayRoom(fixture, *room, *head);
            ++electripeds;
          }
        }
      }
    }
    while (world.Levels) {
      ZRLevel* next = world.Levels->Next;
      delete world.Levels;
      world.Levels = next;
    }
    ++zones;
  }
  EXPECT_GE(zones, 26);
  EXPECT_GE(electripeds, 8);
}

}  // namespace
