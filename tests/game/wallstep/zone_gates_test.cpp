// The gates of the built zones: every trigger on "Player Enter Gate" fires when the avatar is
// driven through the gate it names, on the data folder's wall definitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "room/ZRLevelArea.h"
#include "room/ZRTrigger.h"
#include "room/ZRTriggerCondition.h"
#include "room/ZRTriggerKinds.h"
#include "room/ZRWall.h"
#include "support/room/BuiltZones.h"

namespace {

constexpr int32_t kPlayerEnterGate = 3002;

// The room's triggers that wait for the avatar to enter a gate, with the gate each names.
std::vector<std::pair<ZRTrigger*, std::string>> GateTriggers(const ZRRoom& room) {
  std::vector<std::pair<ZRTrigger*, std::string>> out;
  for (ZRTrigger* t = room.Triggers; t; t = static_cast<ZRTrigger*>(t->Next))
    for (ZRTriggerCondition* c = t->FirstCondition(); c; c = static_cast<ZRTriggerCondition*>(c->Next))
      if (c->Kind == kPlayerEnterGate && c->NameParam(0)) out.emplace_back(t, c->NameParam(0));
  return out;
}

// The avatar set 8 units inside the gate, heading straight through it at 20 units a second,
// alone in the room (the room's objects are taken out, so that only the gate and its trigger
// are tried); star gates find their stars collected. Answers whether the trigger fired.
bool DriveThrough(zrtest::RoomFixture& f, ZRRoom& room, ZRTrigger& trigger, ZRWall& gate) {
  while (room.Objects) {
    ZRObject* o = room.Objects;
    room.Objects = o->Next;
    delete o;
  }
  room.Creatures = nullptr;
  Vec3 mid;
  gate.GetCenter(&mid);
  const Vec3 inward(gate.Normal[0], gate.Normal[1], 0.0f);
  const Vec3 from = mid + inward * 8.0f;
  f.avatar->Start(0, 0, from.x, from.y, 0, 0, 0, 0, "Tester");
  room.Start();
  room.AvatarDrag = 1.0f;  // the avatar keeps its speed
  if (room.LevelArea) room.LevelArea->StarsCollected = room.LevelArea->StarsNeeded;
  bool fired = false;
  for (int i = 0; i < 100 && !fired; ++i) {
    platform::Srand(static_cast<unsigned int>(i));
    f.input.Poll();
    f.avatar->Body.Velocity = inward * -20.0f;
    room.Tick(&f.input, &f.queue, 0.01f, &f.play_time);
    f.queue.Clear();
    fired = trigger.FireCount > 0;
  }
  room.Stop();
  return fired;
}

TEST(ZoneGates, EveryEnterGateTriggerFiresWhenTheAvatarIsDrivenThroughItsGate) {
  zrtest::RoomFixture f;
  zrtest::UseDataTemplateSizes(f);
  ASSERT_GT(zrtest::UseDataWallDefs(f), 3);
  int gates = 0;
  zrtest::ForEachBuiltRoom([&](ZRRoom& room, const std::string&) {
    for (const auto& [trigger, name] : GateTriggers(room)) {
      SCOPED_TRACE(std::string(room.Name) + ", trigger " + trigger->Name + ", gate " + name);
      ZRWall* gate = room.FindWall(name.c_str());
      ASSERT_NE(gate, nullptr) << "no wall of that name";
      EXPECT_TRUE(DriveThrough(f, room, *trigger, *gate));
      ++gates;
    }
  });
  EXPECT_GE(gates, 26);  // each zone but the first has one at least
}

}  // namespace
