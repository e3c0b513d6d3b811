// Breakable creatures, gunners, grabbers and stickies.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "objects/ZRGunner.h"
#include "objects/ZRObjectTriShatter.h"
#include "objects/ZRSticky.h"
#include "objects/particles/ZRPGFire.h"

namespace templatetest {
namespace {

class Creatures : public TemplateTest {};

TEST_F(Creatures, ABreakableCreatureWakesDashesAndEndsTheDashOnTouchingTheAvatar) {
  ZRObject* c = Add<ZRObjectTriShatter>(36, {12, 0, 0}, kKindTriShatter);
  c->ActionState = 78;
  Steps();  // asleep, within sqrt 200: it wakes
  EXPECT_EQ(c->ActionState, 75);
  c->Timer = -1.0f;  // its waking wait is over, and it sees the avatar
  Steps();
  ASSERT_EQ(c->ActionState, 76);
  Steps();
  EXPECT_NEAR(c->Body.Velocity.x, -40.0f, 1e-3f);
  c->TouchedPlayer = 1;
  Steps();
  EXPECT_TRUE(c->ActionState == 75 || c->ActionState == 78) << c->ActionState;

  // Broken, it only slows down; the creeping kind still creeps toward the avatar.
  ZRObjectTriShatter* creeper = Add<ZRObjectTriShatter>(39, {-12, 0, 0}, kKindTriShatter);
  creeper->Shatter();
  creeper->Body.Velocity = Vec3(0, 10, 0);
  Steps();
  EXPECT_NEAR(creeper->Body.Velocity.y, 9.5f, 1e-4f);
  EXPECT_NEAR(creeper->Body.Velocity.x, 0.5f, 1e-4f);
}

TEST_F(Creatures, AGunnerAimsNearTheAvatarFiresWhenOnTargetAndDodgesWhenClose) {
  auto* g = Add<ZRGunner>(45, {30, 0, 0}, kKindGunner);
  g->Reset();
  g->ShotCooldown = 0.0f;
  ZRPG_GunnerShot* shot = nullptr;
  const int steps = StepsUntil([&] {
    for (ZRPG_GunnerShot& s : res().ParticleManager.GunnerShots)
      if (!s.Finished && s.Source == g) shot = &s;
    return shot != nullptr;
  }, 500);
  ASSERT_NE(shot, nullptr) << steps;
  EXPECT_EQ(g->ShotInFlight, 1);
  EXPECT_GE(g->ShotCooldown, 3.0f - 0.02f);
  EXPECT_LT(Distance(g->Crosshair, avatar().Body.Position), 5.0f * 1.5f + 6.0f);
  EXPECT_EQ(g->CanShoot, 1);

  // Within sqrt 350 it sidesteps the avatar's course and holds its fire.
  avatar().Body.Position = g->Body.Position + Vec3(-10, 0, 0);
  avatar().Body.Velocity = Vec3(0, 10, 0);
  g->Body.Velocity = Vec3();
  Steps();
  EXPECT_EQ(g->CanShoot, 0);
  EXPECT_NEAR(g->Body.Velocity.y, 0.0f, 1e-4f);
  EXPECT_GT(std::fabs(g->Body.Velocity.x) + std::fabs(g->Body.Velocity.z), 0.1f);
}

TEST_F(Creatures, AGrabberHoldsTheAvatarTenSecondsBlinksForTheLastThreeAndLetsGo) {
  auto* g = Add<ZRObjectTriShatter>(48, {3, 0, 0}, kKindTriShatter);
  g->ActionState = 79;  // the avatar touched it
  g->Timer = 0.2f;
  Steps();
  EXPECT_NEAR(Distance(g->Body.Position, avatar().Body.Position), 4.0f, 1e-4f);  // closing in
  StepsUntil([&] { return g->ActionState == 80; });
  EXPECT_EQ(avatar().Grabbed, 1);
  EXPECT_EQ(avatar().GrabbedBy, g);
  EXPECT_EQ(g->Body.Mass, 0.0f);
  EXPECT_EQ(g->Body.Radius, 0.0f);
  avatar().Body.Velocity = Vec3(1, 0, 0);
  const int to_blink = StepsUntil([&] { return g->Pulse == 1; });
  EXPECT_NEAR(to_blink, 700, 2);
  EXPECT_EQ(g->Body.Position, avatar().Body.Position);  // it goes where the avatar goes
  EXPECT_EQ(avatar().Grabbed, 1);
  EXPECT_NEAR(StepsUntil([&] { return avatar().Grabbed == 0; }), 300, 2);
  EXPECT_EQ(g->FadeState, kFadeHidden);  // faded out at once: its timer had run out
}

TEST_F(Creatures, AStickyPullsOnItsHolderAndLetsGoBeyond15UnitsWithASoundOrSilentlyWhenTheHolderDies) {
  auto* s = Add<ZRSticky>(117, {5, 0, 0}, kKindSticky);
  s->Links[0] = &avatar();
  Steps();
  EXPECT_EQ(avatar().ShowGoober, 1);
  EXPECT_EQ(avatar().StickyCount, 1);
  // The spring: 25 per unit beyond touching, by each mass.
  EXPECT_NEAR(avatar().Body.Velocity.x, 75.0f, 1e-3f);  // (5 - 2) x 25
  EXPECT_NEAR(s->Body.Velocity.x, -50.0f, 1e-3f);  // held to its speed limit
  avatar().StorePreviousPosition();
  EXPECT_EQ(avatar().StickyCount, 0);

  struct Case {
    float distance;
    float holder_health;
    bool lets_go, sound;
  };
  const Case cases[] = {{14.0f, 100.0f, false, false}, {16.0f, 100.0f, true, true}, {5.0f, 0.0f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    s->Links[0] = &avatar();
    s->LoopSound = ZRPlayingSound{};
    s->Body.Position = avatar().Body.Position + Vec3(c.distance, 0, 0);
    s->Body.Velocity = Vec3();
    avatar().Health = c.holder_health;
    Steps();
    EXPECT_EQ(s->Links[0] == nullptr, c.lets_go);
    EXPECT_EQ(f.IsPlaying(s->LoopSound), c.sound);
    avatar().Health = 100.0f;
  }
}

}  // namespace
}  // namespace templatetest
