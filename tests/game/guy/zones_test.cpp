// The guys of the game's zones, as the build's data folder holds them: each starts inside its
// room, clear of walls, other objects and the room's start points, and stays in its room while
// it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "objects/ZRGuy.h"
#include "room/ZRLevel.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "room/ZRWall.h"
#include "support/room/BuiltZones.h"
#include "support/room/RoomFixture.h"

namespace {

// The player's spawn points are kept this far from a guy, so that nothing clings or shoots
// the moment a room starts.
constexpr float kStartClearance = 12.0f;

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

// After three seconds of play every guy that lives is inside the room.
void PlayRoom(zrtest::RoomFixture& fixture, ZRRoom& room) {
  SCOPED_TRACE(std::string(room.Name) + " in play");
  zrtest::PlayBuiltRoom(fixture, room);
  for (const ZRObject* o = room.Objects; o; o = o->Next) {
    if (o->TemplateIndex != ZRGuy::kTemplate || !(o->Health > 0.0f)) continue;
    const Vec3& p = o->Body.Position;
    EXPECT_TRUE(Inside(room, p, 0.0f)) << "a guy at " << p.x << ", " << p.y << " has left the room";
  }
}

TEST(GuyZones, EveryGuyStartsInsideItsRoomClearOfWallsObjectsAndStartsAndPlays) {
  zrtest::RoomFixture fixture;
  zrtest::UseDataTemplateSizes(fixture);
  int guys = 0;
  std::set<std::string> zones_with_guys;
  const int zones = zrtest::ForEachBuiltRoom([&](ZRRoom& room, const std::string& zone) {
    int here = 0;
    for (ZRObject* o = room.Objects; o; o = o->Next) {
      if (auto* guy = dynamic_cast<ZRGuy*>(o)) {
        CheckGuy(room, *guy);
        ++here;
      }
    }
    if (here == 0) return;
    PlayRoom(fixture, room);
    guys += here;
    zones_with_guys.insert(zone);
  });
  EXPECT_GE(zones, 26);
  EXPECT_GE(zones_with_guys.size(), 17u);
  EXPECT_GE(guys, 38);
}

}  // namespace
