// The player's gravity and anti-gravity, attractors, and what the room's input does with the
// keys, mouse buttons and pads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/ZRGuy.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

int Count(const TavrelCommandLine& q) {
  int n = 0;
  for (const TavrelCommand* c = q.Head; c; c = c->Next) ++n;
  return n;
}

class GravityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartRoom({50, 50, 0});
    PullVolume = PushVolume = 0.0f;
  }
  // An object of a template at rest `distance` to the right of the avatar.
  ZRObject& Beside(float distance, int32_t template_index = 12, int32_t kind = kKindObject) {
    return *f.AddObject(template_index, {a.Body.Position.x + distance, a.Body.Position.y, 0}, kind);
  }

  RoomFixture f;
  ZRAvatar& a = *f.avatar;
};

TEST_F(GravityTest, ForceByDistanceWithThePullCapped) {
  struct Case {
    float gravity, distance, strength, force;
  } cases[] = {
      {100, 1, 1, 100},  {100, 0.5f, 1, 400},  {100, 0.1f, 1, 400},  // nearer than 0.5 counts as 0.5
      {1000, 0.5f, 1, 1200},                                         // the pull is capped
      {1000, 0.5f, -1, -4000},                                       // the push is not
  };
  for (const Case& c : cases) {
    ZRObject& o = Beside(c.distance);
    a.Body.Velocity = Vec3();
    f.room.GravityFactor = c.gravity;
    f.room.ApplyPlayerGravity(&a, c.strength);
    // The object moves toward the avatar by f / mass, the avatar toward it by the reaction.
    EXPECT_FLOAT_EQ(o.Body.Velocity.x, -c.force) << c.gravity << " at " << c.distance;
    EXPECT_FLOAT_EQ(a.Body.Velocity.x, c.force) << c.gravity << " at " << c.distance;
    EXPECT_FLOAT_EQ(o.PullTotal, c.force);
    EXPECT_FLOAT_EQ(a.PullTotal, c.force);
    EXPECT_EQ(f.room.GravityState, c.strength > 0 ? 1 : 2);
    EXPECT_EQ(a.GravityStrength, c.strength);
    o.Health = 0;  // out of the next case
  }
  f.room.ApplyPlayerGravity(&a, 0);
  EXPECT_EQ(f.room.GravityState, 0);
  EXPECT_EQ(a.PullTotal, 0.0f);
}

TEST_F(GravityTest, OnlyObjectsThatFeelGravityArePulled) {
  f.room.GravityFactor = 10;
  ZRObject& fine = Beside(3);
  ZRObject& dead = Beside(3);
  dead.Health = 0;
  ZRObject& player = Beside(3, 0);
  ZRObject& heavy = Beside(3, 20);
  f.templates[20].Gravity = 0;
  ZRObject& fading = Beside(3);
  fading.FadeState = kFadeOut;
  ZRObject& frozen = Beside(3);
  frozen.Frozen = 1;
  ZRObject& fixed = Beside(-3);
  fixed.Body.Fixed = 1;
  f.room.ApplyPlayerGravity(&a, 1);
  EXPECT_LT(fine.Body.Velocity.x, 0.0f);
  for (ZRObject* o : {&dead, &player, &heavy, &fading, &frozen, &fixed}) EXPECT_EQ(o->Body.Velocity, Vec3());
  // A fixed object does not move, but the avatar still feels the pull toward it: the two cancel.
  EXPECT_NEAR(a.Body.Velocity.x, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(fixed.PullTotal, fine.PullTotal);
}

TEST_F(GravityTest, TheVortexBreaksUnderAHardPush) {
  ZRObjectTemplate feels_gravity;  // numbers beyond the table feel nothing on their own
  feels_gravity.Gravity = 1;
  struct Case {
    float gravity;
    bool broken;
  } cases[] = {{10, true}, {5, false}};  // f = -10 and -5
  for (const Case& c : cases) {
    ZRObject& vortex = Beside(1, 1200);
    vortex.Template = &feels_gravity;
    vortex.Health = 10;
    a.Body.Velocity = Vec3();
    f.room.GravityFactor = c.gravity;
    f.room.ApplyPlayerGravity(&a, -1);
    EXPECT_EQ(vortex.Dead, c.broken ? 1 : 0) << c.gravity;
    EXPECT_EQ(vortex.Health > 0, !c.broken);
    EXPECT_EQ(vortex.Body.Velocity, Vec3());  // never moved, and no reaction
    EXPECT_EQ(a.Body.Velocity, Vec3());
    EXPECT_FLOAT_EQ(vortex.PullTotal, -c.gravity);
    vortex.Health = 0;
  }
}

TEST_F(GravityTest, AnObjectOnTopOfTheAvatarEndsThePass) {
  f.room.GravityFactor = 10;
  ZRObject& behind = Beside(5);   // later in the list
  ZRObject& on_top = Beside(0.0316f);
  f.room.ApplyPlayerGravity(&a, 1);
  EXPECT_EQ(on_top.Body.Velocity, Vec3());
  EXPECT_EQ(behind.Body.Velocity, Vec3());
  EXPECT_EQ(a.Body.Velocity, Vec3());
  // A little farther it is an ordinary object.
  on_top.Body.Position.x += 0.0005f;
  f.room.ApplyPlayerGravity(&a, 1);
  EXPECT_NE(behind.Body.Velocity, Vec3());
}

TEST_F(GravityTest, ClingingGuysAndGrabbersWeighOnTheAvatar) {
  struct Case {
    int32_t cling;
    int32_t grabbed;
    float gravity, moved;
  } cases[] = {{2, 0, 351, 1}, {0, 1, 2001, 1}, {0, 0, 2, 2}};
  for (const Case& c : cases) {
    ZRObject& o = Beside(1);
    o.Body.Fixed = 1;
    a.Body.Velocity = Vec3();
    a.ClingCount = c.cling;
    a.Grabbed = c.grabbed;
    f.room.GravityFactor = c.gravity;
    f.room.ApplyPlayerGravity(&a, 1);
    EXPECT_FLOAT_EQ(a.Body.Velocity.x, std::min(c.gravity, 1200.0f) / (1 + 175 * c.cling + 2000 * c.grabbed))
        << c.cling << " " << c.grabbed;
    o.Health = 0;
  }
}

TEST_F(GravityTest, GuysAreThrownHardDazedAndScream) {
  f.room.GravityFactor = 10;
  auto& guy = static_cast<ZRGuy&>(Beside(2, ZRGuy::kTemplate, kKindGuy));
  f.room.ApplyPlayerGravity(&a, -1);  // f = -2.5
  EXPECT_FLOAT_EQ(guy.Body.Velocity.x, 10.0f);
  EXPECT_EQ(a.Body.Velocity, Vec3());  // guys give no reaction
  EXPECT_EQ(guy.InControl, 0);
  EXPECT_EQ(guy.TumbleTimer, 3.0f);
  EXPECT_EQ(guy.LoopSound.Sound, f.CategorySlot(kSoundGuyScreaming));
  // A quiet scream option keeps it silent; a gentle pull does not daze it.
  guy.LoopSound = ZRPlayingSound();
  guy.InControl = 1;
  f.resources.Scream = 0;
  f.room.ApplyPlayerGravity(&a, -1);
  EXPECT_EQ(guy.LoopSound.Sound, -1);
  EXPECT_EQ(guy.InControl, 0);
  guy.InControl = 1;
  f.room.GravityFactor = 0.1f;
  f.room.ApplyPlayerGravity(&a, 1);
  EXPECT_EQ(guy.InControl, 1);
}

TEST_F(GravityTest, AttractorsPullTheAvatarAndSomeKinds) {
  f.room.GravityFactor = 10;
  ZRObject& attractor = Beside(4, 4);
  attractor.PullStrength = 2;
  ZRObject& mass = *f.AddObject(1, {58, 50, 0});  // 4 beyond the attractor
  ZRObject& other = *f.AddObject(12, {58, 50, 0});
  f.room.ApplyAttractor(&attractor, &f.queue);
  // f = 1 x 1 x 10 x 2 x 0.25 / 16
  EXPECT_FLOAT_EQ(a.Body.Velocity.x, 0.3125f);
  EXPECT_FLOAT_EQ(mass.Body.Velocity.x, -0.3125f);
  EXPECT_EQ(other.Body.Velocity, Vec3());
  EXPECT_EQ(attractor.Body.Velocity, Vec3());
  EXPECT_EQ(Count(f.queue), 0);
  // Template 151 pulls ten times as hard; too close and the avatar is sent back.
  ZRObject& strong = Beside(2.5f, 151);
  strong.PullStrength = 1;
  a.Body.Velocity = Vec3();
  f.room.ApplyAttractor(&strong, &f.queue);
  EXPECT_FLOAT_EQ(a.Body.Velocity.x, 1 * 1 * 10 * 1 * 0.25f / 6.25f * 10);
  ASSERT_EQ(Count(f.queue), 1);
  EXPECT_STREQ(f.queue.Head->Name, "Send Player To Level Start");
  EXPECT_STREQ(f.queue.Head->Argument, "NULL");
  // An object on the attractor itself, or of no mass, feels nothing and gives no NaN.
  ZRObject& on = *f.AddObject(1, strong.Body.Position);
  ZRObject& massless = *f.AddObject(1, {60, 60, 0});
  massless.Body.Mass = 0;
  f.room.ApplyAttractor(&strong, nullptr);
  EXPECT_EQ(on.Body.Velocity, Vec3());
  EXPECT_EQ(massless.Body.Velocity, Vec3());
}

}  // namespace
