// The objects phase: which objects get what, shockwave hits, the release of guys, the sound
// levels and the counts of the walk.
#include <gtest/gtest.h>

#include <cmath>

#include "PhaseFixture.h"
#include "objects/ZRGuy.h"
#include "objects/ZRObjectTriShatter.h"
#include "room/ZRRoomSounds.h"

namespace {

using zrtest::PhaseTest;

// A breakable that counts how often it is told to shatter.
class CountingShatter : public ZRObjectTriShatter {
 public:
  void Shatter() override { ++shatters; }
  int shatters = 0;
};

class WalkTest : public PhaseTest {
 protected:
  ZRObject* Add(int32_t template_index, Vec3 offset, int32_t kind = kKindObject) {
    return f.AddObject(template_index, kCentre + offset, kind);
  }
  CountingShatter* AddBreakable(int32_t template_index, Vec3 offset) {
    auto* o = new CountingShatter;
    Vec3 p = kCentre + offset;
    o->Init(template_index, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
    o->Next = f.room.Objects;
    f.room.Objects = o;
    return o;
  }
  int Creatures() const {
    int n = 0;
    for (ZRObject* c = f.room.Creatures; c; c = c->NextCreature) ++n;
    return n;
  }
};

TEST_F(WalkTest, FrozenObjectsAreOnlyAnimatedNavigationNodesGetNothingAndTheDeadStillTakePart) {
  ZRObject* frozen = Add(50, {2, 0, 0});
  frozen->Frozen = 1;
  ZRObject* node = Add(ZRObject::kNavNodeTemplate, {0, 2, 0});
  node->Timer = 1.0f;
  ZRObject* dead = Add(50, {-2, 0, 0});
  dead->Health = 0.0f;
  dead->ClingLost = 1;
  for (ZRObject* o : {frozen, node, dead}) o->Body.Velocity = Vec3(0, 0, 10);
  Wave(0, kCentre, 16.0f, 20.0f, 0.0f);  // g = 0.2: pushes 15 units a second

  Objects();

  EXPECT_EQ(frozen->ShockwaveHit[0], 0);
  EXPECT_EQ(frozen->Body.Position, kCentre + Vec3(2, 0, 0));  // animated, not moved
  EXPECT_EQ(frozen->Body.Velocity, Vec3(0, 0, 10));
  EXPECT_EQ(node->ShockwaveHit[0], 0);
  EXPECT_EQ(node->Timer, 1.0f);  // no Update either
  EXPECT_EQ(node->Body.Position, kCentre + Vec3(0, 2, 0));
  // Dead: hit, pushed away from the centre, its guy let out, and moved by its Update.
  EXPECT_EQ(dead->ShockwaveHit[0], 1);
  EXPECT_NEAR(dead->Body.Velocity.x, -15.0f, 1e-4f);
  EXPECT_NEAR(dead->Body.Position.z, 0.1f, 1e-6f);
  EXPECT_EQ(dead->ClingLost, 0);
  ASSERT_EQ(f.room.Objects->TemplateIndex, ZRGuy::kTemplate);
  EXPECT_EQ(Creatures(), 1);
}

TEST_F(WalkTest, AGuyDiesOnlyWhenTheHitIsStrictlyAboveFour) {
  // Waves far apart, each reaching one guy: grown to 16 of 20 (g = 0.2) with damage 25 and 20,
  // and to 15 of 20 (g = 0.25, exactly) with damage 16, a hit of exactly 4.
  struct Case {
    Vec3 at;
    float radius;
    float damage;
    bool dies;
  };
  const Case cases[] = {
      {{-30, 0, 0}, 16.0f, 25.0f, true}, {{30, 0, 0}, 16.0f, 20.0f, false}, {{0, 30, 0}, 15.0f, 16.0f, false}};
  ZRObject* guys[3];
  for (int i = 0; i < 3; ++i) {
    guys[i] = Add(ZRGuy::kTemplate, cases[i].at, kKindGuy);
    Wave(i, kCentre + cases[i].at - Vec3(3, 0, 0), cases[i].radius, 20.0f, cases[i].damage);
  }
  Objects();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].damage);
    EXPECT_EQ(guys[i]->Dead, cases[i].dies ? 1 : 0);
    EXPECT_EQ(guys[i]->Health, cases[i].dies ? 0.0f : 10.0f);
  }
}

TEST_F(WalkTest, TwoWavesInAStepBreakABreakableOnceAndHurtTheAvatarTwice) {
  CountingShatter* breakable = AddBreakable(36, {3, 0, 0});
  Wave(2, kCentre, 16.0f, 20.0f, 100.0f);
  Wave(5, kCentre, 16.0f, 20.0f, 100.0f);

  Objects();
  EXPECT_EQ(breakable->shatters, 1);  // from the lower slot
  EXPECT_EQ(breakable->ShockwaveHit[2], 1);
  EXPECT_EQ(breakable->ShockwaveHit[5], 0);
  EXPECT_EQ(breakable->ActionState, 77);
  EXPECT_NEAR(avatar().Health, 100.0f - 2 * 0.2f * 100.0f, 1e-3f);  // both waves, unscaled
  EXPECT_EQ(avatar().Hurt, 1);
  EXPECT_EQ(avatar().LoopSound.Sound, f.CategorySlot(kSoundPlayerDamaged));
  EXPECT_TRUE(f.IsPlaying(breakable->LoopSound));  // the shatter's sound

  Objects();
  EXPECT_EQ(breakable->shatters, 2);  // the second slot, a step later
  EXPECT_EQ(breakable->ShockwaveHit[5], 1);
  EXPECT_NEAR(avatar().Health, 60.0f, 1e-3f);  // each wave hits once

  // A wave that ends clears its flags, so the slot can hit again when it is reused.
  res().Shockwaves[2].Active = 0;
  Objects();
  EXPECT_EQ(breakable->ShockwaveHit[2], 0);
}

TEST_F(WalkTest, TheAvatarHitKnocksOffAsManyGuysAsTheWaveIsStrong) {
  struct Case {
    float radius;         // of 20: g = 1 - radius / 20
    int32_t knocked_off;  // of 10 clinging
  };
  const Case cases[] = {{10.0f, 6}, {0.001f, 10}};  // 13 x 0.5 = 6.5; 13 x 1 exceeds the count
  // Small guys, so that every one finds a free spot on the ring around the avatar.
  f.templates[ZRGuy::kTemplate].Radius = 0.1f;
  int creatures = 0;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    avatar().ClingCount = 10;
    Wave(i, kCentre, cases[i].radius, 20.0f, 0.0f);
    Objects();
    creatures += cases[i].knocked_off;
    EXPECT_EQ(avatar().ClingCount, 10 - cases[i].knocked_off);
    EXPECT_EQ(Creatures(), creatures);
  }
  // Each guy just knocked off (the ten at the head) tumbles away from the avatar's side at 10
  // to 18 units a second, at full health.
  ZRObject* c = f.room.Creatures;
  for (int k = 0; k < 10; ++k, c = c->NextCreature) {
    auto* guy = dynamic_cast<ZRGuy*>(c);
    ASSERT_NE(guy, nullptr);
    EXPECT_EQ(guy->TumbleTimer, 1.5f);
    EXPECT_EQ(guy->Health, 10.0f);
    float speed = Length(guy->Body.Velocity);
    EXPECT_GE(speed, 10.0f - 1e-4f);
    EXPECT_LE(speed, 18.0f + 1e-4f);
  }
  EXPECT_EQ(f.room.ShakeTime, 1.0f);
  EXPECT_EQ(f.input.Pads[0].Vibration.left_motor, 43350);
  EXPECT_EQ(f.input.Pads[0].Vibration.right_motor, 21675);
  EXPECT_EQ(f.room.PadRumbleRight[0], 0.17f);
  EXPECT_EQ(f.room.PadRumbleLeft[0], 0.1f);
}

TEST_F(WalkTest, ABarrierObjectTogglesOncePerWave) {
  Add(123, {3, 0, 0});
  Add(124, {-3, 0, 0});
  Wave(0, kCentre, 4.0f, 20.0f, 0.0f);  // g = 0.8
  Objects();
  Objects();
  EXPECT_EQ(Posted("BarrierToggleBlueGreen"), 1);
  EXPECT_EQ(Posted("BarrierToggleBlueOrange"), 1);
}

TEST_F(WalkTest, AGuyLeavesAHabitableObjectHitHardAndANestThroughItsMouth) {
  f.templates[60].Habitable = 1;
  ZRObject* home = Add(60, {10, 0, 0});
  home->ClingCount = 2;
  Wave(0, kCentre + Vec3(10, 0, 0), 4.0f, 20.0f, 0.0f);  // g = 0.8
  Objects();
  EXPECT_EQ(home->ClingCount, 1);
  EXPECT_EQ(home->ClingLost, 0);
  auto* guy = dynamic_cast<ZRGuy*>(f.room.Objects);
  ASSERT_NE(guy, nullptr);
  EXPECT_NEAR(Distance(guy->Body.Position, home->Body.Position), 2.0f, 1e-4f);  // on the ring
  EXPECT_EQ(guy->InControl, 0);
  EXPECT_EQ(guy->Shooter, 0);
  float speed = Length(guy->Body.Velocity);
  EXPECT_GE(speed, 5.0f - 1e-4f);
  EXPECT_LE(speed, 9.0f + 1e-4f);
  EXPECT_EQ(f.room.Creatures, guy);

  ZRObject* nest = Add(6, {-10, 0, 0});
  nest->ClingLost = 1;
  Objects();
  auto* born = dynamic_cast<ZRGuy*>(f.room.Objects);
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->Body.Position, nest->Body.Position);
  // Along the nest's up axis, which the nest's behaviour has turned toward the avatar.
  EXPECT_NEAR(Dot(Normalize(born->Body.Velocity), nest->Transform.Up), 1.0f, 1e-5f);
  EXPECT_EQ(born->Body.Velocity.z, 0.0f);
  EXPECT_GE(Length(born->Body.Velocity), 5.0f);
  EXPECT_EQ(nest->LoopSound.Copy, -1);
  EXPECT_EQ(f.sound.IsSoundPlaying(f.CategorySlot(kSoundGuyBorn), 0), 1);
}

TEST_F(WalkTest, LoopSoundsFollowTheDistanceAndSideOfTheListener) {
  // The device's attenuation for a controller volume, through a spare copy of the same sound.
  const int32_t slot = f.ListedSlot(3);
  auto attenuation = [&](int32_t volume) {
    int32_t copy = f.sound.PlaySound(slot);
    f.sound.SetSoundVolume(slot, copy, volume);
    return f.VoiceOf(ZRPlayingSound{copy, slot})->volume;
  };
  struct Case {
    Vec3 offset;  // from the listener
    int32_t volume;
    float pan;
  };
  const Case cases[] = {
      {{10, 0, 0}, 255, 0.95f},   // 300 / 100 x 255 is far above 255; the far right
      {{0, 20, 0}, 191, 0.0f},    // 191.25, straight ahead
      {{-40, 0, 0}, 47, -0.95f},  // 47.8
      {{0, 0, 0}, 255, 0.0f},     // at the listener: full, in the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    ZRObject* o = Add(50, c.offset);
    ASSERT_TRUE(PlayListedSound(1, 255, &o->LoopSound));
    Objects();
    platform::FakeSoundDevice::Voice* v = f.VoiceOf(o->LoopSound);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->volume, attenuation(c.volume));
    EXPECT_EQ(v->pan, TavrelSoundController::PanToBalance(c.pan));
    f.room.Objects = o->Next;  // out of the room again
    o->StopSounds();
    delete o;
  }
}

TEST_F(WalkTest, TheWalkCountsGuysAndDoomBallsThatBehaved) {
  Objects();
  EXPECT_EQ(f.room.GuyCount, 0);
  EXPECT_EQ(f.room.DoomBallCount, 0);

  Add(ZRGuy::kTemplate, {20, 0, 0}, kKindGuy);
  Add(ZRGuy::kTemplate, {-20, 0, 0}, kKindGuy);
  Add(ZRGuy::kTemplate, {0, 20, 0}, kKindGuy)->Health = 0.0f;
  Add(ZRGuy::kTemplate, {0, -20, 0}, kKindGuy)->Frozen = 1;
  Add(10, {20, 20, 0});
  f.room.GuyCount = 40;
  Objects();
  EXPECT_EQ(f.room.GuyCount, 2);
  EXPECT_EQ(f.room.DoomBallCount, 1);
}

}  // namespace
