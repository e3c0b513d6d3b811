// The guys of the game's zones, as the build's data folder holds them: each starts inside its
// room, clear of walls, other objects and the room's start points, and stays in its room while
// it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/TavrelBinaryFile.h"
#include "objects/ZRGuy.h"
#include "platform/files.h"
#include "platform/random.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "room/ZRWall.h"
#include "support/room/RoomFixture.h"

namespace {

namespace fs = std::filesystem;

// The player's spawn points are kept this far from a guy, so that nothing clings or shoots
// the moment a room starts.
constexpr float kStartClearance = 12.0f;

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

float DistanceToWall(const Vec3& p, const ZRWall& w) {
  const Vec3 a(w.X0, w.Y0, 0.0f), b(w.X1, w.Y1, 0.0f), q(p.x, p.y, 0.0f);
  const Vec3 d = b - a;
  const float len_sq = LengthSq(d);
  const float t = len_sq > 0.0f ? std::clamp(Dot(q - a, d) / len_sq, 0.0f, 1.0f) : 0.0f;
  return Distance(q, a + d * t);
}

bool Inside(const ZRRoom& room, const Vec3& p, float r) {
  return p.x - r >= room.PlayAreaMinX && p.x + r <= room.PlayAreaMaxX && p.y - r >= room.PlayAreaMinY &&
         p.y + r <= room.PlayAreaMaxY;
}

void CheckGuy(const ZRRoom& room, const ZRGuy& guy) {
  SCOPED_TRACE(std::string(room.Name) + " " + guy.Name);
  const Vec3& p = guy.Body.Position;
  const float r = guy.Body.Radius;
  EXPECT_TRUE(Inside(room, p, r)) << "a guy at " << p.x << ", " << p.y << " is outside the room";
  for (const ZRWall* w = room.Walls; w; w = w->Next)
    EXPECT_GT(DistanceToWall(p, *w), r + 1.0f) << "a guy at " << p.x << ", " << p.y << " lies on wall " << w->Name;
  for (const ZRObject* o = room.Objects; o; o = o->Next) {
    if (o == &guy || o->TemplateIndex == ZRObject::kNavNodeTemplate) continue;
    EXPECT_GE(Distance(o->Body.Position, p), o->Body.Radius + r + 1.0f)
        << "a guy at " << p.x << ", " << p.y << " lies on object " << o->TemplateIndex << " " << o->Name;
  }
  for (const ZRStartPoint& start : room.StartPoints) {
    if (start.Name[0] == '\0' || std::string(start.Name) == "NULL") continue;
    EXPECT_GE(Distance(start.Position, p), kStartClearance) << "a guy near the start " << start.Name;
  }
}

// Three seconds of the room in play with the avatar at its first start point: every guy that
// lives is a finite body inside the room.
void PlayRoom(zrtest::RoomFixture& fixture, ZRRoom& room) {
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
  for (const ZRObject* o = room.Objects; o; o = o->Next) {
    if (o->TemplateIndex != ZRGuy::kTemplate || !(o->Health > 0.0f)) continue;
    const Vec3& p = o->Body.Position;
    EXPECT_TRUE(Inside(room, p, 0.0f)) << "a guy at " << p.x << ", " << p.y << " has left the room";
  }
}

TEST(GuyZones, EveryGuyStartsInsideItsRoomClearOfWallsObjectsAndStartsAndPlays) {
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
  int guys = 0, zones_with_guys = 0;
  for (const auto& e : fs::directory_iterator(worlds)) {
    SCOPED_TRACE(e.path().filename().string());
    ZRWorldFileLevels world;
    {
      TavrelBinaryReader file(e.path().string());
      ReadWorldFileLevels(file, &world);
    }
    int here = 0;
    for (ZRLevel* level = world.Levels; level; level = level->Next) {
      for (ZRRoom* room = level->Rooms; room; room = room->Next) {
        int in_room = 0;
        for (ZRObject* o = room->Objects; o; o = o->Next) {
          if (auto* guy = dynamic_cast<ZRGuy*>(o)) {
            CheckGuy(*room, *guy);
            ++in_room;
          }
        }
        if (in_room > 0) PlayRoom(fixture, *room);
        here += in_room;
      }
    }
    while (world.Levels) {
      ZRLevel* next = world.Levels->Next;
      delete world.Levels;
      world.Levels = next;
    }
    guys += here;
    zones_with_guys += here > 0;
  }
  EXPECT_GE(zones_with_guys, 17);
  EXPECT_GE(guys, 38);
}

}  // namespace
