// The room's rules: the level's play time, the zone test log's sums in developer mode, the
// player's death and the respawn two seconds later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ZRZoneTestInfo.h"
#include "support/room/RoomFixture.h"
#include "TriggerScript.h"

namespace {

using triggertest::Commands;
using zrtest::RoomFixture;
using Strings = std::vector<std::string>;

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartRoom();
    f.resources.AdventureStarted = 1;
    CopyText(f.avatar->StartName, "Checkpoint");
  }
  RoomFixture f;
  ZRAvatar& a = *f.avatar;
};

TEST_F(RulesTest, PlayTimeGrowsByEveryStep) {
  f.Step(150);
  EXPECT_NEAR(f.play_time, 1.5f, 1e-4f);
  f.room.UpdateRules(&f.queue, 0.25f, nullptr);  // no counter: nothing to add to
  EXPECT_NEAR(f.play_time, 1.5f, 1e-4f);
  EXPECT_EQ(f.resources.ZoneTestInfo.RoomRecords, nullptr);  // not in developer mode
}

TEST_F(RulesTest, AHealthyPlayerIsNeverSentBack) {
  f.Step(300);
  EXPECT_TRUE(Commands(f.queue).empty());
  EXPECT_EQ(f.room.Dying, 0);
}

TEST_F(RulesTest, TheDeathStepFadesThePlayerOutStopsItAndSpawnsAShockwave) {
  a.Health = 0.0f;
  a.Body.Velocity = {10.0f, 5.0f, 0.0f};
  f.Step();
  EXPECT_EQ(f.room.Dying, 1);
  EXPECT_EQ(f.room.DeathTimer, 2.0f);
  EXPECT_EQ(a.Alpha, 0.0f);
  EXPECT_EQ(a.Body.Velocity, Vec3());
  const ZRShockwave& wave = f.resources.Shockwaves[0];
  EXPECT_EQ(wave.Active, 1);
  EXPECT_EQ(wave.Center, a.Body.Position);
  EXPECT_EQ(wave.EndRadius, 20.0f);  // kind 0, the loud one
  EXPECT_EQ(a.LoopSound.Sound, f.ListedSlot(11));
  EXPECT_TRUE(f.IsPlaying(a.LoopSound));
  EXPECT_EQ(f.VoiceOf(f.room.AmbientSound)->volume, platform::kSilent);
  f.Step();
  EXPECT_NEAR(f.room.DeathTimer, 1.99f, 1e-6f);
  EXPECT_EQ(f.resources.Shockwaves[1].Active, 0);  // one wave only
}

TEST_F(RulesTest, TheDeadPlayerRespawnsTwoSecondsLaterAtItsStart) {
  a.Health = -5.0f;
  f.Step();
  int respawned_after = -1;
  for (int i = 1; i <= 230 && respawned_after < 0; ++i) {
    f.Step();
    if (!Commands(f.queue).empty()) respawned_after = i;
  }
  EXPECT_GE(respawned_after, 199);
  EXPECT_LE(respawned_after, 201);
  EXPECT_EQ(Commands(f.queue), (Strings{"Go To Room Start|Checkpoint"}));
  EXPECT_EQ(a.Health, 100.0f);
  EXPECT_EQ(a.Alpha, 1.0f);
  EXPECT_EQ(a.Glow, 1.0f);
  EXPECT_EQ(a.Body.Velocity, Vec3());
  EXPECT_EQ(f.room.Dying, 0);
  f.Step(300);
  EXPECT_EQ(Commands(f.queue).size(), 1u);  // healthy again: sent back once
}

TEST_F(RulesTest, NoRespawnBeforeAZoneHasStarted) {
  f.resources.AdventureStarted = 0;
  a.Health = 0.0f;
  f.Step(300);
  EXPECT_TRUE(Commands(f.queue).empty());
  EXPECT_EQ(f.room.Dying, 1);
  EXPECT_EQ(a.Health, 0.0f);
}

TEST_F(RulesTest, DeveloperModeSumsTheRoomsTimeAndDeaths) {
  f.resources.MenuSystem = ZR_DEVELOPER_CODE;
  a.Health = 0.0f;
  f.Step(250);
  const ZRZoneTestInfo& info = f.resources.ZoneTestInfo;
  EXPECT_NEAR(info.ZoneTime, 2.5f, 1e-4f);
  const ZRRoomTestRecord* r = info.FindRoom("Test Room");
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->TimeInRoom, 2.5f, 1e-4f);
  EXPECT_EQ(r->DeathCount, 1);
  EXPECT_EQ(r->FpsSamples, 0.0f);
  EXPECT_EQ(r->Next, nullptr);
}

TEST_F(RulesTest, ADeathLeftUnfinishedInARoomIsOverWhenTheRoomStartsAgain) {
  a.Health = 0.0f;
  f.Step(100);  // dying, a second to go, when the player is taken out of the room
  f.room.Stop();
  a.Health = 100.0f;
  f.room.Start();
  EXPECT_EQ(f.room.Dying, 0);
  EXPECT_EQ(f.room.DeathTimer, 0.0f);
  f.resources.Shockwaves[0].Active = 0;
  a.Health = 0.0f;  // a new death in this room has its whole sequence
  f.Step();
  EXPECT_EQ(f.room.Dying, 1);
  EXPECT_EQ(f.room.DeathTimer, 2.0f);
  EXPECT_EQ(f.resources.Shockwaves[0].Active, 1);
}

}  // namespace
