// The barriers and switches of the game's zones, as the build's data folder holds them: each
// stands inside its room clear of other things and of the start points; every colour of
// barrier in a level is moved by a switch or a trigger of the level, and every switch and
// barrier reaction moves barriers there. And the airlock of the first zone of The Maze played
// through: its blue row closes at the start, the hall's switch lets the player into the
// corridor, the corridor's switch lets it out to the gate.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "mesh/TavrelMayaMesh.h"
#include "objects/ZRBarrier.h"
#include "platform/random.h"
#include "room/ZRRoomElements.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerReaction.h"
#include "support/room/BuiltZones.h"

namespace {

enum : uint32_t { kBlue = 1, kGreen = 2, kOrange = 4, kPurple = 8 };
// A barrier's square, of this half-side, reaches this far from its centre at its corners.
constexpr float kBarrierHalfSide = 2.025f;
constexpr float kBarrierReach = 2.87f;
constexpr float kStartClearance = 12.0f;

uint32_t BarrierColour(int32_t t) {
  return t >= 119 && t <= 122 ? 1u << (t - 119) : 0u;
}
uint32_t SwitchColours(int32_t t) {
  static const uint32_t kLamps[] = {kBlue | kGreen, kBlue | kOrange, kBlue | kPurple,
                                    kGreen | kPurple, kOrange | kGreen, kOrange | kPurple};
  return t >= 123 && t <= 128 ? kLamps[t - 123] : 0u;
}
// The colours a trigger reaction moves, by its label.
uint32_t ReactionColours(const std::string& label) {
  static const std::map<std::string, uint32_t> kLabels = {
      {"Switch Green/Blue Barriers", kGreen | kBlue}, {"Switch Orange/Blue Barriers", kOrange | kBlue},
      {"Barrier Blue Up", kBlue},     {"Barrier Blue Down", kBlue},     {"Barrier Green Up", kGreen},
      {"Barrier Green Down", kGreen}, {"Barrier Orange Up", kOrange},   {"Barrier Orange Down", kOrange},
      {"Barrier Purple Up", kPurple}, {"Barrier Purple Down", kPurple}};
  auto it = kLabels.find(label);
  return it == kLabels.end() ? 0u : it->second;
}

void CheckClear(const ZRRoom& room, const ZRObject& o) {
  SCOPED_TRACE(std::string(room.Name) + " " + o.Name);
  const Vec3& p = o.Body.Position;
  const bool barrier = BarrierColour(o.TemplateIndex) != 0;
  const float half = barrier ? kBarrierHalfSide : o.Body.Radius;
  EXPECT_TRUE(p.x - half >= room.PlayAreaMinX && p.x + half <= room.PlayAreaMaxX && p.y - half >= room.PlayAreaMinY &&
              p.y + half <= room.PlayAreaMaxY)
      << "outside the room";
  const float reach = barrier ? kBarrierReach : o.Body.Radius;
  for (const ZRObject* other = room.Objects; other; other = other->Next) {
    if (other == &o || other->TemplateIndex == ZRObject::kNavNodeTemplate) continue;
    if (barrier && BarrierColour(other->TemplateIndex)) continue;  // rows of barriers overlap
    EXPECT_GE(Distance(other->Body.Position, p), other->Body.Radius + reach)
        << "on object " << other->TemplateIndex << " " << other->Name;
  }
  for (const ZRStartPoint& start : room.StartPoints) {
    if (start.Name[0] == '\0' || std::string(start.Name) == "NULL") continue;
    EXPECT_GE(Distance(start.Position, p), kStartClearance) << "near the start " << start.Name;
  }
}

TEST(BarrierZones, BarriersAndSwitchesStandClearAndEveryColourIsWorked) {
  zrtest::RoomFixture fixture;
  zrtest::UseDataTemplateSizes(fixture);
  int barriers = 0;
  std::set<int32_t> switch_kinds;
  // By zone and level: the colours of barriers there, and what moves which colours.
  std::map<std::string, uint32_t> present;
  std::map<std::string, std::vector<std::pair<std::string, uint32_t>>> movers;
  const int zones = zrtest::ForEachBuiltRoom([&](ZRRoom& room, const std::string& file) {
    const std::string level = file + " " + room.LevelName;
    for (ZRObject* o = room.Objects; o; o = o->Next) {
      if (uint32_t c = BarrierColour(o->TemplateIndex)) {
        CheckClear(room, *o);
        EXPECT_EQ(o->ActionState, ZRBarrier::kDown) << o->Name << ": barriers start down";
        present[level] |= c;
        ++barriers;
      } else if (uint32_t c = SwitchColours(o->TemplateIndex)) {
        CheckClear(room, *o);
        movers[level].emplace_back(std::string("switch ") + o->Name, c);
        switch_kinds.insert(o->TemplateIndex);
      }
    }
    for (const ZRTrigger* t = room.Triggers; t; t = t->NextTrigger())
      for (auto* r = static_cast<const ZRTriggerReaction*>(t->Reactions); r;
           r = static_cast<const ZRTriggerReaction*>(r->Next))
        if (uint32_t c = ReactionColours(r->Label)) movers[level].emplace_back(std::string("trigger ") + t->Name, c);
  });
  for (const auto& [level, colours] : present) {
    uint32_t moved = 0;
    for (const auto& [what, c] : movers[level]) moved |= c;
    EXPECT_EQ(colours & ~moved, 0u) << level << ": barriers that nothing moves";
  }
  for (const auto& [level, list] : movers)
    for (const auto& [what, c] : list) EXPECT_NE(c & present[level], 0u) << level << ": " << what << " moves no barrier";
  EXPECT_GE(zones, 26);
  EXPECT_GE(barriers, 20);
  EXPECT_GE(switch_kinds.size(), 3u);
}

// The meshes of the barriers and switches carry the animations the barrier commands and the
// collisions play.
TEST(BarrierZones, MeshesCarryTheAnimationsTheCommandsPlay) {
  for (int32_t t = 119; t <= 128; ++t) {
    char section[32];
    std::snprintf(section, sizeof section, "OBJECTDEF%d", t);
    const std::string mesh = zrtest::DataSetting(section, "Mesh", "Objects.tvi");
    SCOPED_TRACE(mesh);
    TavrelMayaMesh model;
    model.Load((std::string(ZR_BINARY_DIR) + "/data/Models/" + mesh).c_str(), 0, 0);
    std::set<std::string> names;
    for (const TavrelMayaAnimation& a : model.Animations) names.insert(a.Name);
    const std::set<std::string> wanted = t <= 122 ? std::set<std::string>{"Up", "Down"}
                                                  : std::set<std::string>{"L_On", "L_Off", "R_On", "R_Off", "Click"};
    for (const std::string& w : wanted) EXPECT_EQ(names.count(w), 1u) << w;
  }
}

// The airlock of L6Z1's first room, played with the avatar set on its way and the commands the
// room posts handled by the world between steps, as the game's frame handles them.
class Airlock : public ::testing::Test {
 protected:
  void SetUp() override {
    zrtest::UseDataTemplateSizes(f);
    for (int32_t t = 119; t <= 128; ++t) f.templates[t].Fixed = 1;
    ZRWorldFileLevels zone;
    TavrelBinaryReader file(std::string(ZR_BINARY_DIR) + "/data/Worlds/adv_L6Z1.zrw");
    ReadWorldFileLevels(file, &zone);
    world.Levels = zone.Levels;
    ASSERT_NE(world.FindWorldStart(), nullptr);
    world.CurrentLevel = world.Levels;
    while (world.CurrentLevel && !world.CurrentLevel->FindStart("World Start"))
      world.CurrentLevel = world.CurrentLevel->Next;
    room = world.CurrentLevel->CurrentRoom;
    room->AvatarDrag = 1.0f;  // the avatar keeps its speed
    f.avatar->Start(0, 0, 40, 56, 0, 0, 0, 0, "Tester");
    room->Start();
  }
  void TearDown() override {
    if (room) room->Stop();
  }
  void Step(int count) {
    for (int i = 0; i < count; ++i) {
      platform::Srand(static_cast<unsigned int>(f.steps++));
      f.input.Poll();
      room->Tick(&f.input, &f.queue, 0.01f, &f.play_time);
      for (TavrelCommand* c = f.queue.Head; c; c = c->Next) {
        posted.push_back(c->Name);
        world.HandleCommand(c, &f.queue);
      }
      f.queue.Clear();
    }
  }
  // The avatar set at (x, y) heading at `velocity` for `count` steps; answers where it ends.
  Vec3 Run(Vec3 from, Vec3 velocity, int count) {
    f.avatar->Body.Position = f.avatar->Body.PreviousPosition = from;
    f.avatar->Body.Velocity = velocity;
    Step(count);
    return f.avatar->Body.Position;
  }
  int32_t State(const char* name) {
    ZRObject* o = room->FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->ActionState : -1;
  }

  zrtest::RoomFixture f;
  ZRWorld world;
  ZRRoom* room = nullptr;
  std::vector<std::string> posted;
};

TEST_F(Airlock, IsPassedWithItsTwoSwitches) {
  Step(1);
  EXPECT_EQ(State("Airlock Blue 1"), ZRBarrier::kUp);  // closed as the room starts
  EXPECT_EQ(State("Airlock Orange 1"), ZRBarrier::kDown);

  // The mouth is shut, also at a seam between two barriers.
  for (float y : {40.0f, 36.0f, 44.0f}) {
    EXPECT_LT(Run({76, y, 0}, {20, 0, 0}, 100).x, 88.0f - 2.025f) << y;
  }

  // The hall's switch swaps the rows.
  posted.clear();
  Run({84, 48, 0}, {0, 20, 0}, 40);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], "BarrierToggleBlueOrange");
  EXPECT_EQ(State("Airlock Blue 4"), ZRBarrier::kDown);
  EXPECT_EQ(State("Airlock Orange 4"), ZRBarrier::kUp);

  // In through the mouth, past the corridor's switch, to the orange row.
  posted.clear();
  const Vec3 in = Run({76, 45, 0}, {20, 0, 0}, 150);
  EXPECT_GT(in.x, 90.0f);
  EXPECT_LT(in.x, 108.0f - 2.025f);
  EXPECT_TRUE(posted.empty());

  // The corridor's switch swaps them back; the way to the gate is open.
  Run({93, 40, 0}, {20, 0, 0}, 40);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(State("Airlock Blue 1"), ZRBarrier::kUp);
  EXPECT_EQ(State("Airlock Orange 1"), ZRBarrier::kDown);
  posted.clear();
  EXPECT_GT(Run({104, 40, 0}, {20, 0, 0}, 40).x, 108.0f + 2.025f);  // past the orange row, at the gate
}

}  // namespace
