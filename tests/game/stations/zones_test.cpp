// The stations and portals of the game's zones, as the build's data folder holds them: each
// stands inside its room clear of walls, other objects and start points; every colour of
// charge station is somewhere; and a portal has a trigger in its room that opens and closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "mesh/TavrelMayaMesh.h"
#include "objects/ZRChargeStation.h"
#include "objects/ZRHealthStation.h"
#include "objects/ZRPortal.h"
#include "room/ZRRoomElements.h"
#include "support/room/BuiltZones.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerReaction.h"

namespace {

// The player's start points are kept this far from a station or a portal: a pulling avatar
// would be caught as it starts.
constexpr float kStartClearance = 16.0f;

float DistanceToSegment(const Vec3& p, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0.0f ? ((p.x - x0) * dx + (p.y - y0) * dy) / len2 : 0.0f;
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  return std::hypot(p.x - (x0 + t * dx), p.y - (y0 + t * dy));
}

void CheckClear(const ZRRoom& room, const ZRObject& o) {
  SCOPED_TRACE(std::string(room.Name) + " " + o.Name);
  const Vec3& p = o.Body.Position;
  const float r = o.Body.Radius;
  EXPECT_TRUE(p.x - r >= room.PlayAreaMinX && p.x + r <= room.PlayAreaMaxX && p.y - r >= room.PlayAreaMinY &&
              p.y + r <= room.PlayAreaMaxY)
      << "outside the room";
  for (const ZRObject* other = room.Objects; other; other = other->Next) {
    if (other == &o || other->TemplateIndex == ZRObject::kNavNodeTemplate) continue;
    EXPECT_GE(Distance(other->Body.Position, p), other->Body.Radius + r + 1.0f)
        << "on object " << other->TemplateIndex << " " << other->Name;
  }
  for (const ZRWall* w = room.Walls; w; w = w->Next)
    EXPECT_GE(DistanceToSegment(p, w->X0, w->Y0, w->X1, w->Y1), r + 1.0f) << "on wall " << w->Name;
  for (const ZRStartPoint& start : room.StartPoints) {
    if (start.Name[0] == '\0' || std::string(start.Name) == "NULL") continue;
    EXPECT_GE(Distance(start.Position, p), kStartClearance) << "near the start " << start.Name;
  }
}

// A reaction of the room's triggers that sets the action `action` of the object `name`.
bool RoomSetsAction(const ZRRoom& room, const char* name, const char* action) {
  for (const ZRTrigger* t = room.Triggers; t; t = t->NextTrigger())
    for (auto* r = static_cast<const ZRTriggerReaction*>(t->Reactions); r;
         r = static_cast<const ZRTriggerReaction*>(r->Next)) {
      const char* object = r->NameParam(0);
      const char* set = r->NameParam(1);
      if (std::string(r->Label) == "Set Object Action State" && object && set && std::string(object) == name &&
          std::string(set) == action)
        return true;
    }
  return false;
}

TEST(StationZones, StationsAndPortalsStandClearAndPortalsAreWorked) {
  zrtest::RoomFixture fixture;
  zrtest::UseDataTemplateSizes(fixture);
  std::set<int32_t> colours;
  int health = 0, portals = 0;
  const int zones = zrtest::ForEachBuiltRoom([&](ZRRoom& room, const std::string&) {
    for (ZRObject* o = room.Objects; o; o = o->Next) {
      if (auto* charge = dynamic_cast<ZRChargeStation*>(o)) {
        CheckClear(room, *o);
        EXPECT_EQ(charge->FadeState, kFadeShown) << o->Name;
        colours.insert(charge->ColorBits);
      } else if (dynamic_cast<ZRHealthStation*>(o)) {
        CheckClear(room, *o);
        ++health;
      } else if (dynamic_cast<ZRPortal*>(o)) {
        CheckClear(room, *o);
        EXPECT_TRUE(RoomSetsAction(room, o->Name, "Open")) << o->Name << " never opens";
        EXPECT_TRUE(RoomSetsAction(room, o->Name, "Close")) << o->Name << " never closes";
        ++portals;
      }
    }
  });
  EXPECT_GE(zones, 26);
  EXPECT_EQ(colours, (std::set<int32_t>{1, 2, 3, 4}));
  EXPECT_GE(health, 3);
  EXPECT_GE(portals, 1);
}

// The charge station's mesh has the sixteen bones its drawing reports, each prong's end about
// where the station puts it before its first drawing (7.07 out on a diagonal, 4 towards the
// camera) and its joints between the centre and the end.
TEST(StationZones, TheChargeStationsMeshHasItsProngsBones) {
  TavrelMayaMesh model;
  model.Load((std::string(ZR_BINARY_DIR) + "/data/Models/ChargeStation.tvm").c_str(), 0, 0);
  const Vec3 ends[] = {{5, 5, -4}, {-5, 5, -4}, {-5, -5, -4}, {5, -5, -4}};
  for (int p = 1; p <= 4; ++p) {
    Vec3 last;
    for (int j = 1; j <= 4; ++j) {
      char name[40];
      if (j < 4) std::snprintf(name, sizeof name, "Bone_CS_Prong%d_%d", p, j);
      else std::snprintf(name, sizeof name, "Bone_CS_Prong%d_End", p);
      const TavrelMayaNode* bone = nullptr;
      for (const TavrelMayaNode& n : model.Root.Children)
        if (std::string(n.Name) == name) bone = &n;
      ASSERT_NE(bone, nullptr) << name;
      ASSERT_NE(bone->Transform, nullptr) << name;
      const Vec3 at(bone->Transform->Translation[0], bone->Transform->Translation[1], bone->Transform->Translation[2]);
      EXPECT_GT(Length(at), Length(last)) << name;  // outwards along the prong
      last = at;
    }
    EXPECT_LT(Distance(last, ends[p - 1]), 0.1f) << p;
  }
}

}  // namespace
