// Objects against walls: which walls and shapes are met, bounces and their sounds, what the
// player's touch does to switches, steam vents, breakable, barred and spiked walls, and the
// trip wires.
#include <gtest/gtest.h>

#include <string>

#include "framework/TextCopy.h"
#include "objects/particles/ZRParticleManager.h"
#include "sound/TavrelSoundController.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

class WallTest : public ::testing::Test {
 protected:
  void SetUp() override { f.StartRoom({50, 80, 0}); }
  // A wall 10 long along y = 50 (its normal points to -y): a solid line from end to end, end
  // spheres of radius 0.5 and a corner sphere.
  ZRWall* Wall(int32_t type = kWallStandard, int32_t def = 0) { return f.AddWall(def, 45, 50, 55, 50, type); }
  // The avatar moving straight down onto the wall's middle (or up from below when `from_below`).
  void Dive(float speed, bool from_below = false) {
    const float side = from_below ? -1.0f : 1.0f;
    a.Body.PreviousPosition = Vec3(50, 50 + side * 2.0f, 0);
    a.Body.Position = Vec3(50, 50 + side * 0.5f, 0);
    a.Body.Velocity = Vec3(0, -side * speed, 0);
  }
  void Collide() { f.room.CollideObjects(&f.input, &f.queue); }

  RoomFixture f;
  ZRAvatar& a = *f.avatar;
};

TEST_F(WallTest, ShownAndFadingInWallsAreMetOthersAreNot) {
  struct Case {
    int32_t fade, def;
    bool bounced;
  } cases[] = {{kFadeShown, 0, true}, {kFadeIn, 0, true}, {kFadeOut, 0, false}, {kFadeHidden, 0, false},
               {kFadeShown, 46, false}};
  for (const Case& c : cases) {
    ZRWall* w = Wall(kWallStandard, c.def);
    w->FadeState = c.fade;
    Dive(100);
    Collide();
    EXPECT_EQ(a.Body.Velocity.y > 0, c.bounced) << c.fade << " " << c.def;
    if (c.bounced) {
      EXPECT_NEAR(a.Body.Velocity.y, 80.0f, 1e-3f);
      EXPECT_NEAR(a.Body.Position.y, 51.0f, 1e-4f);  // back out until it touches
      EXPECT_EQ(f.room.PadRumbleRight[0], 0.22f);
    }
    w->FadeState = kFadeHidden;
  }
}

TEST_F(WallTest, SpheresComeBeforeLinesAndOnlyWhileApproached) {
  Wall();
  // Over the end sphere at (55, 50): the sphere answers, not the line (whose bounce would be
  // straight back up).
  a.Body.PreviousPosition = Vec3(54.8f, 52, 0);
  a.Body.Position = Vec3(54.8f, 50.6f, 0);
  a.Body.Velocity = Vec3(0, -100, 0);
  Collide();
  EXPECT_LT(a.Body.Velocity.x, -1.0f);  // thrown off sideways by the sphere
  // Resting on it while moving away: no bounce from the sphere, and the line lets it go.
  a.Body.PreviousPosition = a.Body.Position = Vec3(54.8f, 50.6f, 0);
  a.Body.Velocity = Vec3(0, 10, 0);
  Collide();
  EXPECT_EQ(a.Body.Velocity, Vec3(0, 10, 0));
  // An object of template 13 passes through everything.
  ZRObject* ghost = f.AddObject(13, {50, 50.5f, 0});
  ghost->Body.PreviousPosition = Vec3(50, 52, 0);
  ghost->Body.Velocity = Vec3(0, -100, 0);
  Collide();
  EXPECT_EQ(ghost->Body.Velocity, Vec3(0, -100, 0));
  EXPECT_EQ(ghost->Body.Position, Vec3(50, 50.5f, 0));
}

TEST_F(WallTest, LineBounceSoundsBySpeedIntoTheWall) {
  Wall();
  struct Case {
    float speed;   // into the wall: the bounce leaves at 0.8 of it
    int volume;    // 5.1 per unit of speed out of the wall, at most 255
  } cases[] = {{0, 0}, {15, 61}, {62.5f, 255}, {200, 255}};  // 12 out: 61.2
  for (const Case& c : cases) {
    Dive(c.speed);
    if (c.speed == 0) a.Body.PreviousPosition = a.Body.Position;  // resting on the line
    a.LoopSound = ZRPlayingSound();
    Collide();
    ASSERT_EQ(a.LoopSound.Sound, f.CategorySlot(kSoundObjectWallBounce)) << c.speed;
    EXPECT_EQ(f.VoiceOf(a.LoopSound)->volume,
              TavrelSoundController::VolumeToAttenuation(static_cast<float>(c.volume) / 255.0f))
        << c.speed;
  }
  // The stretched wall has its own bounce.
  RoomFixture g;
  g.StartRoom({50, 80, 0});
  g.AddWall(31, 40, 50, 60, 50);
  g.avatar->Body.PreviousPosition = Vec3(50, 52, 0);
  g.avatar->Body.Position = Vec3(50, 50.5f, 0);
  g.avatar->Body.Velocity = Vec3(0, -30, 0);
  g.room.CollideObjects(&g.input, &g.queue);
  EXPECT_EQ(g.avatar->LoopSound.Sound, g.CategorySlot(kSoundObjectLinearWallBounce));
}

TEST_F(WallTest, SwitchesFlipWhereThePlayerTouchesAnActionShape) {
  f.wall_defs[0].Lines[0].Action = 1;
  f.wall_defs[0].Lines[0].Solid = 0;  // touched, not bounced off
  struct Case {
    int32_t type, becomes, sound;
  } cases[] = {{kWallSwitchOn, kWallSwitchOff, 2}, {kWallSwitchOff, kWallSwitchOn, 1},
               {kWallSwitchNoReset, kWallSwitchLatched, 1}, {kWallSwitchLatched, kWallSwitchLatched, -1}};
  for (const Case& c : cases) {
    ZRWall* w = Wall(c.type);
    CopyText(w->Name, "Lever");
    a.LoopSound = ZRPlayingSound();
    Dive(100);
    Collide();
    EXPECT_EQ(w->Type, c.becomes) << c.type;
    EXPECT_EQ(a.Body.Velocity.y, -100.0f);
    EXPECT_STREQ(a.TouchedWall, "Lever");
    EXPECT_EQ(w->CollisionCount, 1);
    EXPECT_FLOAT_EQ(a.WallHitDistance, 5.0f);  // the middle of the line
    EXPECT_EQ(a.LoopSound.Sound, c.sound < 0 ? -1 : f.ListedSlot(c.sound));
    w->FadeState = kFadeHidden;
  }
  // Other objects do not work switches.
  ZRWall* w = Wall(kWallSwitchOff);
  ZRObject* o = f.AddObject(12, {50, 50.5f, 0});
  o->Body.PreviousPosition = Vec3(50, 52, 0);
  o->Body.Velocity = Vec3(0, -100, 0);
  a.Body.PreviousPosition = a.Body.Position = Vec3(10, 10, 0);
  Collide();
  EXPECT_EQ(w->Type, kWallSwitchOff);
}

TEST_F(WallTest, OnlyHeavyAvatarsBreakWallsAndOnlyHardHits) {
  f.wall_defs[0].Lines[0].Action = 1;
  struct Case {
    int32_t avatar_type;
    float speed;  // from the side the normal faces
    int32_t type, sound;
  } cases[] = {{88, 60, kWallBroken, 4}, {96, 60, kWallBroken, 4}, {88, 40, kWallDestructible, -1},
               {0, 200, kWallDestructible, 3}, {87, 200, kWallDestructible, 3}};
  for (const Case& c : cases) {
    ZRWall* w = Wall(kWallDestructible);
    a.AvatarType = c.avatar_type;
    a.LoopSound = ZRPlayingSound();
    Dive(c.speed, true);
    Collide();
    EXPECT_EQ(w->Type, c.type) << c.avatar_type << " at " << c.speed;
    if (c.type == kWallBroken) {
      EXPECT_EQ(w->Age, 0.0f);
      EXPECT_EQ(w->AgeRunning, 1);
      EXPECT_EQ(w->ShapeSets[ZRWall::kSetSolid], 0);  // passable now
    }
    if (c.sound >= 0) {
      EXPECT_EQ(a.LoopSound.Sound, f.ListedSlot(c.sound));
    }
    w->FadeState = kFadeHidden;
  }
}

TEST_F(WallTest, SteamBarsAndSpikes) {
  f.wall_defs[0].Lines[0].Action = 1;
  ZRWall* steam = Wall(kWallSteamOff);
  Dive(50);
  Collide();
  EXPECT_EQ(steam->Type, kWallSteamOn);
  EXPECT_EQ(steam->Age, 0.0f);
  EXPECT_TRUE(f.IsPlaying(steam->LoopSound2));
  int running = 0;
  for (const ZRPG_Steamer& s : f.resources.ParticleManager.Steamers) running += s.Finished == 0;
  EXPECT_EQ(running, 1);
  steam->FadeState = kFadeHidden;

  ZRWall* gate = Wall(kWallBarredGate);
  Dive(50);
  Collide();
  EXPECT_EQ(gate->LoopSound.Sound, f.CategorySlot(kSoundBounceOffGate));
  EXPECT_EQ(gate->SoundMaxVolume, 255.0f);
  gate->FadeState = kFadeHidden;

  f.damage.SpikedWall = 12;
  Wall(kWallSpiked);
  Dive(50);
  Collide();
  EXPECT_EQ(a.Health, 88.0f);
  EXPECT_EQ(a.Hurt, 1);
  Dive(50);
  Collide();
  EXPECT_EQ(a.Health, 88.0f);  // hurt already
}

TEST_F(WallTest, TripWiresCrossedInTheStep) {
  auto* wire = new ZRTripWire;
  wire->P0 = Vec3(40, 43, 0);
  wire->P1 = Vec3(60, 43, 0);
  auto* other = new ZRTripWire;
  other->P0 = Vec3(40, 20, 0);
  other->P1 = Vec3(60, 20, 0);
  wire->Next = other;
  f.room.TripWires = wire;
  a.Body.PreviousPosition = Vec3(50, 40, 0);
  a.Body.Position = Vec3(50, 46, 0);  // 6 units in one step, across the wire
  Collide();
  EXPECT_EQ(wire->Tripped, 1);
  EXPECT_EQ(other->Tripped, 0);
  // Only the player trips them.
  wire->Tripped = 0;
  a.Body.PreviousPosition = a.Body.Position = Vec3(10, 90, 0);
  ZRObject* o = f.AddObject(12, {50, 46, 0});
  o->Body.PreviousPosition = Vec3(50, 40, 0);
  Collide();
  EXPECT_EQ(wire->Tripped, 0);
}

}  // namespace
