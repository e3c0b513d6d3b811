// Object against object: which pairs meet, the bounce and separation, sparks, impact sounds,
// barrier edges and what touching objects does for the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/ZRBarrier.h"
#include "platform/sound.h"
#include "sound/TavrelSoundController.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

// An object that counts its contacts.
class Counting : public ZRObject {
 public:
  void OnCollide(ZRObject* other, TavrelCommandLine*) override { ++(other ? hits : wall_hits); }
  int hits = 0, wall_hits = 0;
};

class CollisionTest : public ::testing::Test {
 protected:
  Counting* AddCounting(int32_t template_index, Vec3 at, Vec3 velocity = {}) {
    auto* o = new Counting;
    o->Init(template_index, at.x, at.y, at.z, 0, 0, 0);
    o->Body.Velocity = velocity;
    o->Next = f.room.Objects;
    f.room.Objects = o;
    return o;
  }
  // Copies played of a sound slot.
  int Plays(int32_t slot) {
    int n = 0;
    for (int copy = 0; copy < TavrelSound::kCopies; ++copy)
      if (auto* v = f.VoiceOf({copy, slot})) n += v->plays;
    return n;
  }
  int SparksRunning() {
    int n = 0;
    for (const ZRPG_BncSpark& s : f.resources.ParticleManager.BncSparks) n += s.Finished == 0;
    return n;
  }

  RoomFixture f;
  ZRAvatar& a = *f.avatar;
};

TEST_F(CollisionTest, EqualSpheresBounceAndSeparate) {
  // B first, so that A comes first in the list.
  Counting* b = AddCounting(12, {51.5f, 50, 0});
  Counting* a1 = AddCounting(12, {50, 50, 0}, {10, 0, 0});
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(a1->hits, 1);
  EXPECT_EQ(b->hits, 1);
  EXPECT_NEAR(a1->Body.Velocity.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b->Body.Velocity.x, 9.0f, 1e-4f);
  EXPECT_FLOAT_EQ(a1->Body.Position.x, 49.75f);  // each moved a quarter apart: they just touch
  EXPECT_FLOAT_EQ(b->Body.Position.x, 51.75f);
  EXPECT_EQ(SparksRunning(), 1);  // closing at 10

  // One of them fixed: the other takes all the separation and the reflection.
  RoomFixture g;
  Counting* moving = new Counting;
  moving->Init(12, 51.5f, 50, 0, 0, 0, 0);
  moving->Body.Velocity = Vec3(-10, 0, 0);
  g.room.Objects = moving;
  Counting* fixed = new Counting;
  fixed->Init(12, 50, 50, 0, 0, 0, 0);
  fixed->Body.Fixed = 1;
  fixed->Next = moving;
  g.room.Objects = fixed;
  g.room.CollideObjects(&g.input, &g.queue);
  EXPECT_EQ(fixed->Body.Position.x, 50.0f);
  EXPECT_EQ(fixed->Body.Velocity, Vec3());
  EXPECT_FLOAT_EQ(moving->Body.Position.x, 52.0f);
  EXPECT_NEAR(moving->Body.Velocity.x, 8.0f, 1e-3f);
}

TEST_F(CollisionTest, ObjectsMovingApartOrOnTopOfEachOtherOnlyTouch) {
  Counting* b = AddCounting(12, {51.5f, 50, 0}, {5, 0, 0});
  Counting* a1 = AddCounting(12, {50, 50, 0}, {1, 0, 0});  // B runs away from A
  Counting* d = AddCounting(12, {20.01f, 20, 0});
  Counting* c = AddCounting(12, {20, 20, 0}, {10, 0, 0});  // closer than 0.0316
  f.room.CollideObjects(&f.input, &f.queue);
  for (Counting* o : {a1, b, c, d}) EXPECT_EQ(o->hits, 1);
  EXPECT_EQ(a1->Body.Velocity, Vec3(1, 0, 0));
  EXPECT_EQ(b->Body.Position.x, 51.5f);
  EXPECT_EQ(c->Body.Velocity, Vec3(10, 0, 0));
  EXPECT_EQ(d->Body.Position.x, 20.01f);
  EXPECT_EQ(SparksRunning(), 0);
}

TEST_F(CollisionTest, PairsThatNeverMeet) {
  struct Case {
    int32_t first, second;
    bool meet;
  } cases[] = {
      {54, 12, false}, {12, 54, false}, {54, 14, true}, {54, 54, true}, {1200, 12, false}, {6, 7, false},
      {7, 78, false},  {5, 10, false},  {10, 77, false}, {7, 7, false},  {18, 18, false},   {17, 17, false},
      {18, 17, false}, {0, 95, false},  {95, 12, true},  {7, 12, true},
  };
  for (const Case& c : cases) {
    RoomFixture g;
    auto* a1 = new Counting;
    a1->Init(c.first, 50, 50, 0, 0, 0, 0);
    auto* b = new Counting;
    b->Init(c.second, 51, 50, 0, 0, 0, 0);
    a1->Health = b->Health = 10;  // numbers beyond the table have no hit points of their own
    a1->Next = b;
    g.room.Objects = a1;
    g.room.CollideObjects(&g.input, &g.queue);
    EXPECT_EQ(a1->hits, c.meet ? 1 : 0) << c.first << " and " << c.second;
    EXPECT_EQ(b->hits, c.meet ? 1 : 0) << c.first << " and " << c.second;
  }
  // Dead, fading out, hidden or without a radius: never; fading in: yes. An open barrier
  // neither; two barriers never, one with template 54 yes.
  struct State {
    const char* what;
    float health, radius;
    int32_t fade;
    bool meet;
  } states[] = {{"dead", 0, 1, 1000, false},   {"fading out", 10, 1, 4000, false}, {"hidden", 10, 1, 3000, false},
                {"no radius", 10, 0, 1000, false}, {"fading in", 10, 1, 2000, true}};
  for (const State& s : states) {
    Counting* other = AddCounting(12, {10, 10, 0});
    Counting* o = AddCounting(12, {10.5f, 10, 0});
    o->Health = s.health;
    o->Body.Radius = s.radius;
    o->FadeState = s.fade;
    f.room.CollideObjects(&f.input, &f.queue);
    EXPECT_EQ(other->hits, s.meet ? 1 : 0) << s.what;
    other->Health = o->Health = 0;
  }
  ZRObject* barrier = f.AddObject(60, {80, 80, 0}, kKindBarrier);
  ZRObject* second = f.AddObject(60, {81, 80, 0}, kKindBarrier);
  Counting* picky = AddCounting(54, {80, 81, 0});
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(picky->hits, 2);  // both barriers, which do not meet each other
  barrier->ActionState = second->ActionState = 2;  // lowered
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(picky->hits, 2);
}

TEST_F(CollisionTest, ImpactSoundsFromSevenUnitsASecond) {
  f.StartRoom({50, 50, 0});
  f.templates[1].SndBncPriority = 5;  // the large mass sounds, not the other
  ZRObject* quiet = f.AddObject(12, {60, 50, 0});
  ZRObject* large = f.AddObject(1, {61, 50, 0});
  const int32_t slot = f.CategorySlot(kSoundBounceLargeObject);
  f.room.PlayImpactSound(&f.input, quiet, large, 6.9f);
  EXPECT_EQ(Plays(slot), 0);
  f.room.PlayImpactSound(&f.input, quiet, large, 7.0f);
  EXPECT_EQ(Plays(slot), 1);
  EXPECT_EQ(large->LoopSound.Copy, -1);  // not kept
  EXPECT_EQ(f.room.PadRumbleRight[0], 0.0f);  // the player is not involved
  // Heard from 11 units: 7 x 50 / 11 = 31.8.
  bool heard = false;
  for (int copy = 0; copy < TavrelSound::kCopies; ++copy)
    if (auto* v = f.VoiceOf({copy, slot}); v && v->plays)
      heard = v->volume == TavrelSoundController::VolumeToAttenuation(31.0f / 255.0f);
  EXPECT_TRUE(heard);
  // The player's own bumps shake its pad.
  f.room.PlayImpactSound(&f.input, &a, large, 7.0f);
  EXPECT_EQ(f.input.Pads[0].Vibration.left_motor, 43350);
  EXPECT_EQ(f.room.PadRumbleRight[0], 0.17f);
  EXPECT_EQ(f.room.PadRumbleLeft[0], 0.1f);
  // A sounding object with a sound of its own stays quiet.
  large->LoopSound = ZRPlayingSound{3, 3};
  f.room.PlayImpactSound(&f.input, quiet, large, 50.0f);
  EXPECT_EQ(Plays(slot), 2);
}

TEST_F(CollisionTest, StarsGiveHealthCountAndLeave) {
  f.UseArea(3, 0);
  f.StartRoom({50, 50, 0});
  f.area.StarsNeeded = 3;
  a.Health = 50;
  a.HealthFlash = a.StarFlash = 0;
  // The avatar flies through the star: no bounce, and it is collected.
  a.Body.Velocity = Vec3(30, 0, 0);
  ZRObject* star = f.AddObject(116, {51, 50, 0});
  f.room.Objects = star->Next;  // behind the avatar, as a loaded room has it
  star->Next = a.Next;
  a.Next = star;
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(a.Body.Velocity, Vec3(30, 0, 0));
  EXPECT_EQ(a.Health, 51.0f);
  EXPECT_EQ(a.HealthFlash, 1.5f);
  EXPECT_EQ(a.StarFlash, 1.5f);
  EXPECT_EQ(f.area.StarsCollected, 1);
  EXPECT_EQ(star->Health, 0.0f);
  EXPECT_EQ(star->TouchedPlayer, 1);

  // Created during play, before the avatar in the list: collected the same way. At full
  // health a point star leaves the health where it is.
  a.Health = a.MaxHealth;
  ZRObject* again = f.AddObject(116, {49, 50, 0});
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(again->Health, 0.0f);
  EXPECT_EQ(a.Health, a.MaxHealth);
  EXPECT_EQ(f.area.StarsCollected, 2);

  // A star still fading in is touched, not collected.
  ZRObject* fading = f.AddObject(116, {49, 50, 0});
  fading->FadeState = kFadeIn;
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_GT(fading->Health, 0.0f);
  EXPECT_EQ(fading->CollisionCount, 1);
  fading->Health = 0;

  ZRObject* slow = f.AddObject(143, {49, 50, 0});
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(slow->Health, 0.0f);
  EXPECT_EQ(f.resources.SlowMotionTimer, 10.0f);
  EXPECT_EQ(f.area.StarsCollected, 3);

  // The bomb star ends the zone and is not counted.
  f.queue.Clear();
  f.AddObject(141, {49, 50, 0});
  f.room.CollideObjects(&f.input, &f.queue);
  ASSERT_NE(f.queue.Head, nullptr);
  EXPECT_STREQ(f.queue.Head->Name, "EndAdventureZone");
  EXPECT_STREQ(f.queue.Head->Argument, "YES");
  EXPECT_EQ(f.area.StarsCollected, 3);
}

TEST_F(CollisionTest, BumpersSwitchesAndTheGuyAheadOfTheAvatar) {
  f.StartRoom({50, 50, 0});
  a.Body.Velocity = Vec3(-4, 0, 0);
  ZRObject* bumper = f.AddObject(24, {60, 60, 0});
  ZRObject* toggle = f.AddObject(125, {60, 60, 0});
  // Both behind the avatar in the list.
  f.room.Objects = toggle->Next->Next;
  bumper->Next = a.Next;
  a.Next = toggle;
  bumper->Body.Position = toggle->Body.Position = Vec3(51.5f, 50, 0);
  f.room.CollideObjects(&f.input, &f.queue);
  EXPECT_EQ(a.Body.Velocity.x, -8.0f);  // moving apart: no bounce, but the bumper doubles it
  EXPECT_EQ(bumper->LoopSound.Sound, f.CategorySlot(kSoundBumper));
  ASSERT_NE(f.queue.Head, nullptr);
  EXPECT_STREQ(f.queue.Head->Name, "BarrierToggleBluePurple");
  EXPECT_EQ(toggle->LoopSound.Sound, f.ListedSlot(10));

  // A guy released during play comes before the avatar: it never bumps the avatar's speed up,
  // but its contact rumbles the pad of the avatar's tint.
  RoomFixture g;
  g.StartRoom({50, 50, 0});
  g.avatar->Tint = 2;
  g.avatar->Body.Velocity = Vec3(-30, 0, 0);
  ZRObject* guy = g.AddObject(24, {48.5f, 50, 0});  // a bumper's template, ahead of the avatar
  guy->Body.Velocity = Vec3(0, 0, 0);
  g.room.CollideObjects(&g.input, &g.queue);
  EXPECT_GT(g.avatar->Body.Velocity.x, -30.0f);  // only bounced
  EXPECT_EQ(guy->TouchedPlayer, 1);
  EXPECT_GT(g.input.Pads[2].Vibration.left_motor, 0);
  EXPECT_NEAR(g.input.Pads[2].Vibration.left_motor, 2 * g.input.Pads[2].Vibration.right_motor, 2);
  EXPECT_EQ(g.room.PadRumbleRight[2], 0.17f);
}

// The barrier's edge facing the object is the one that responds; exactly on the diagonal the
// top edge does.
TEST_F(CollisionTest, BarrierEdgeFacingTheObject) {
  ZRObject* barrier = f.AddObject(60, {50, 50, 0}, kKindBarrier);
  struct Case {
    Vec3 at;  // the object's position now
    bool bounced;
  } cases[] = {
      {{52.6f, 52.6f, 0}, true},    // d . up = 0.7071: the top edge, which it crossed
      {{52.65f, 52.55f, 0}, false},  // d . up = 0.693: the right edge, which it did not cross
  };
  for (const Case& c : cases) {
    Counting* o = AddCounting(12, c.at, {165, 105, 0});
    o->Body.Radius = 0.1f;
    o->Body.PreviousPosition = Vec3(51.0f, 51.5f, 0);
    f.room.CollideWithBarrier(o, barrier, &f.input, &f.queue);
    EXPECT_EQ(o->wall_hits, c.bounced ? 1 : 0) << c.at.x;
    EXPECT_EQ(o->Body.Velocity.y < 0, c.bounced) << c.at.x;
    EXPECT_EQ(o->Body.Velocity.x, 165.0f);
    o->Health = 0;
  }
}

}  // namespace
