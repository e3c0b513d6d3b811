// The electripeds of the game's zones, as the build's data folder holds them: each starts with
// its whole body inside its room, clear of walls, other objects and the room's start points,
// has a navigation graph to hunt along, and stays in its room while it plays.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "objects/ZRElectriped.h"
#include "room/ZRRoom.h"
#include "room/ZRRoomElements.h"
#include "support/room/BuiltZones.h"
#include "support/room/RoomFixture.h"

namespace {

// The player's spawn points are kept this far from any part of an electriped.
constexpr float kStartClearance = 16.0f;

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

// After three seconds of play the electriped is a finite body inside the room.
void PlayRoom(zrtest::RoomFixture& fixture, ZRRoom& room, const ZRElectriped& head) {
  SCOPED_TRACE(std::string(room.Name) + " in play");
  zrtest::PlayBuiltRoom(fixture, room);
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
  zrtest::RoomFixture fixture;
  zrtest::UseDataTemplateSizes(fixture);
  int electripeds = 0;
  const int zones = zrtest::ForEachBuiltRoom([&](ZRRoom& room, const std::string& /*zone*/) {
    for (ZRObject* o = room.Objects; o; o = o->Next) {
      if (auto* head = dynamic_cast<ZRElectriped*>(o)) {
        CheckElectriped(room, *head);
        PlayRoom(fixture, room, *head);
        ++electripeds;
      }
    }
  });
  EXPECT_GE(zones, 26);
  EXPECT_GE(electripeds, 8);
}

}  // namespace
