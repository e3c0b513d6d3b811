// The guy's behaviour in a room in play: the choice of mode from what it sees of the avatar,
// control lost and regained, the stupid guy, the swim stroke, the jet pack, the roaming goal,
// the laser's shot and what it hits, and whole runs that replay exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/ZRGuy.h"
#include "objects/particles/ZRPGFire.h"
#include "objects/particles/ZRPGSparks.h"
#include "platform/random.h"
#include "room/behaviour/ZRBehaviours.h"
#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

constexpr float kDt = 0.01f;
constexpr Vec3 kAvatarAt{50.0f, 50.0f, 0.0f};

int RunningGenerators(ZRParticleManager& manager, int32_t type) {
  int n = 0;
  for (TavrelParticleGeneratorInstance* g = manager.Running; g; g = g->Next)
    n += g->TypeCode == type && !g->Finished;
  return n;
}

class GuyBehaviourTest : public ::testing::Test {
 protected:
  GuyBehaviourTest() {
    f.StartRoom(kAvatarAt);
    f.resources.ParticleManager.CreatePool(4096);
    f.damage.Laser = 7.0f;
  }

  // A guy `dx` units to the right of the avatar (or at `at`), in control, with a goal far off.
  ZRGuy* Guy(Vec3 at) {
    auto* guy = static_cast<ZRGuy*>(f.AddObject(ZRGuy::kTemplate, at, kKindGuy));
    guy->Shooter = 0;
    guy->Flyer = 0;
    return guy;
  }
  ZRGuy* GuyAt(float dx) { return Guy(kAvatarAt + Vec3(dx, 0.0f, 0.0f)); }
  void Behave(ZRGuy* guy) { UpdateGuyBehaviour(&f.room, guy, f.avatar.get(), kDt); }

  RoomFixture f;
};

TEST(GuyModes, TheModeFollowsSightDistanceThePreviousModeAndTheShooter) {
  struct Case {
    const char* what;
    float distance;
    bool wall_between;
    int32_t previous;
    bool shooter;
    int32_t mode;
  };
  const Case cases[] = {
      {"unseen and near", 5, true, kGuyAttack, true, kGuyRoam},
      {"unseen and far", 40, true, kGuyRoam, false, kGuyRoam},
      {"seen 25 away", 25, false, kGuyRoam, false, kGuyRoam},
      {"seen 25 away while attacking", 25, false, kGuyAttack, false, kGuyAttack},
      {"seen 31 away while attacking", 31, false, kGuyAttack, false, kGuyRoam},
      {"a shooter within 10", 8, false, kGuyRoam, true, kGuyEvade},
      {"a shooter within 10, evading", 8, false, kGuyEvade, true, kGuyEvade},
      {"a shooter within 10, attacking", 8, false, kGuyAttack, true, kGuyEvade},
      {"a rammer within 20", 15, false, kGuyRoam, false, kGuyAttack},
      {"a rammer within 20, evading", 15, false, kGuyEvade, false, kGuyEvade},
      {"a rammer within 20, attacking", 15, false, kGuyAttack, false, kGuyAttack},
      {"a shooter at 12", 12, false, kGuyRoam, true, kGuyAttack},
      {"exactly 20 away: no score wins", 20, false, kGuyRoam, false, kGuyTargetObject},
  };
  for (const Case& c : cases) {
    RoomFixture g;
    g.StartRoom(kAvatarAt);
    if (c.wall_between) g.AddWall(0, 52, 40, 52, 60);
    auto* guy = static_cast<ZRGuy*>(g.AddObject(ZRGuy::kTemplate, kAvatarAt + Vec3(c.distance, 0, 0), kKindGuy));
    guy->AiMode = c.previous;
    guy->Shooter = c.shooter;
    UpdateGuyBehaviour(&g.room, guy, g.avatar.get(), kDt);
    EXPECT_EQ(guy->AiMode, c.mode) << c.what;
  }
}

TEST_F(GuyBehaviourTest, TheModeBecomesAGoalAndAState) {
  ZRGuy* rammer = GuyAt(15);  // attacks: heads for the avatar, swimming
  Behave(rammer);
  EXPECT_EQ(rammer->ActionState, kGuySwim);
  EXPECT_EQ(rammer->Goal, kAvatarAt);

  ZRGuy* flyer = GuyAt(-15);
  flyer->Flyer = 1;
  Behave(flyer);
  EXPECT_EQ(flyer->ActionState, kGuyJet);

  ZRGuy* shooter = GuyAt(12);
  shooter->Shooter = 1;
  Behave(shooter);
  EXPECT_EQ(shooter->ActionState, kGuyShoot);

  ZRGuy* evader = GuyAt(8);  // steps five units aside, off the line to the avatar
  evader->Shooter = 1;
  const Vec3 from = evader->Body.Position;
  Behave(evader);
  EXPECT_EQ(evader->AiMode, kGuyEvade);
  EXPECT_NEAR(Distance(evader->Goal, from), 5.0f, 1e-4f);
  EXPECT_NEAR(Dot(evader->Goal - from, Vec3(1, 0, 0)), 0.0f, 1e-4f);

  ZRGuy* target = GuyAt(20);  // the target mode keeps goal and state
  target->Goal = Vec3(7, 8, 0);
  target->ActionState = kGuyIdle;
  Behave(target);
  EXPECT_EQ(target->Goal, Vec3(7, 8, 0));
  EXPECT_EQ(target->ActionState, kGuyIdle);
}

TEST_F(GuyBehaviourTest, AStupidGuyIdlesFromItsFirstStepAndThenNoLongerActs) {
  ZRGuy* guy = GuyAt(15);
  guy->Stupid = 1;
  Behave(guy);
  EXPECT_EQ(guy->ActedThisStep, 1);
  EXPECT_EQ(guy->AiMode, kGuyStupid);
  EXPECT_EQ(guy->ActionState, kGuyIdle);
  EXPECT_EQ(guy->Shooting, 0);  // the idle state was entered
  for (int i = 0; i < 3; ++i) {
    Behave(guy);
    EXPECT_EQ(guy->ActedThisStep, 0);
    EXPECT_EQ(guy->ActionState, kGuyIdle);
  }
}

TEST(GuyControl, ControlComesBackOnlyWithoutGravity) {
  struct Case {
    const char* what;
    float speed, tumble, pull;
    int32_t in_control, state;
  };
  const Case cases[] = {
      {"fast: tumbles", 40, 1.0f, 0.0f, 0, kGuyTumble},
      {"slow: idles and is in control again", 2, 1.0f, 0.0f, 1, kGuyIdle},
      {"tumbled long enough", 10, 0.0f, 0.0f, 1, kGuyIdle},
      {"still tumbling", 10, 0.5f, 0.0f, 0, kGuyIdle},
      {"slow under gravity", 0, 0.0f, 5.0f, 0, kGuyIdle},
      {"fast under gravity", 40, 0.0f, 5.0f, 0, kGuyTumble},
  };
  for (const Case& c : cases) {
    RoomFixture g;
    g.StartRoom(kAvatarAt);
    auto* guy = static_cast<ZRGuy*>(g.AddObject(ZRGuy::kTemplate, Vec3(10, 10, 0), kKindGuy));
    guy->InControl = 0;
    guy->Body.Velocity = Vec3(0, c.speed, 0);
    guy->TumbleTimer = c.tumble;
    guy->PullTotal = c.pull;
    guy->Stupid = 1;  // whatever it decides, it idles: the state shows the control step
    UpdateGuyBehaviour(&g.room, guy, g.avatar.get(), kDt);
    EXPECT_EQ(guy->InControl, c.in_control) << c.what;
    if (c.in_control == 0) {
      EXPECT_EQ(guy->ActionState, c.state) << c.what;
      EXPECT_EQ(guy->ActedThisStep, 0) << c.what;
    }
  }
}

TEST_F(GuyBehaviourTest, ATumblingGuyFacesAcrossItsFlightAndADyingOneEndsInDust) {
  ZRGuy* guy = GuyAt(-30);
  guy->InControl = 0;
  guy->TumbleTimer = 1.0f;
  guy->Body.Velocity = Vec3(40, 0, 0);
  Behave(guy);
  EXPECT_EQ(guy->ActionState, kGuyTumble);
  EXPECT_NEAR(guy->Transform.Up.y, 1.0f, 1e-5f);  // (-vy, vx): up the y axis

  ZRGuy* burning = GuyAt(30);
  burning->ActionState = kGuyDying;
  burning->Shooting = 1;
  burning->Timer = 0.5f;
  Behave(burning);
  EXPECT_EQ(burning->Shooting, 0);
  EXPECT_EQ(burning->Dead, 0);
  EXPECT_EQ(burning->ActionState, kGuyDying);  // it no longer acts
  burning->Timer = 0.0f;
  Behave(burning);
  EXPECT_EQ(burning->Dead, 3);
}

TEST(GuyStroke, ASwimmerSteersInTheFirstHalfOfItsStrokeAndPushesInTheWindow) {
  struct Case {
    float timer;
    bool steers, pushes;
  };
  const Case cases[] = {{1.0f, true, false}, {0.86f, true, false}, {0.85f, false, true},
                        {0.8f, false, true}, {0.73f, false, true}, {0.72f, false, false}};
  for (const Case& c : cases) {
    RoomFixture g;
    g.StartRoom(kAvatarAt);
    // Attacking from 15 units below the avatar with its heading turned off the line.
    auto* guy = static_cast<ZRGuy*>(g.AddObject(ZRGuy::kTemplate, kAvatarAt - Vec3(0, 15, 0), kKindGuy));
    guy->Shooter = guy->Flyer = 0;
    guy->AiMode = kGuyAttack;
    guy->ActionState = guy->PreviousState = kGuySwim;
    guy->Transform.RotateAngles(Vec3(0, 0, 30));
    guy->Timer = c.timer;
    const Vec3 up = guy->Transform.Up;
    UpdateGuyBehaviour(&g.room, guy, g.avatar.get(), kDt);
    ASSERT_EQ(guy->ActionState, kGuySwim);
    EXPECT_EQ(guy->Transform.Up == up, !c.steers) << c.timer;
    const Vec3 push = c.pushes ? Vec3(1.2f * guy->Transform.Up.x, 1.2f * guy->Transform.Up.y, 0) : Vec3();
    EXPECT_NEAR(guy->Body.Velocity.x, push.x, 1e-6f) << c.timer;
    EXPECT_NEAR(guy->Body.Velocity.y, push.y, 1e-6f) << c.timer;
  }
}

TEST_F(GuyBehaviourTest, AStrokeBeginsWhenTheLastOneIsOver) {
  ZRGuy* guy = GuyAt(15);
  guy->Timer = 0.0f;
  Behave(guy);
  EXPECT_EQ(guy->ActionState, kGuySwim);
  EXPECT_FLOAT_EQ(guy->Timer, 1.7f);
}

TEST_F(GuyBehaviourTest, AFlyerLightsOneJetPackAndKeepsIt) {
  ZRGuy* guy = GuyAt(15);
  guy->Flyer = 1;
  Behave(guy);
  ASSERT_EQ(guy->ActionState, kGuyJet);
  auto* jet = dynamic_cast<ZRPG_JetPack*>(guy->EffectGenerator);
  ASSERT_TRUE(jet);
  EXPECT_EQ(jet->Source, guy);
  EXPECT_EQ(jet->EmitDone, 0);
  EXPECT_FLOAT_EQ(guy->Timer, 1.0f);
  for (int i = 0; i < 5; ++i) Behave(guy);
  EXPECT_EQ(guy->EffectGenerator, jet);
  EXPECT_EQ(RunningGenerators(f.resources.ParticleManager, kParticleJetPack), 1);

  guy->Stupid = 1;  // idling puts the flame out
  Behave(guy);
  EXPECT_EQ(jet->EmitDone, 1);
  jet->Finished = 1;  // burnt out: forgotten
  Behave(guy);
  EXPECT_EQ(guy->EffectGenerator, nullptr);
}

TEST_F(GuyBehaviourTest, ARoamerWalledInOnEverySideKeepsItsGoal) {
  ZRGuy* guy = Guy(Vec3(20, 20, 0));
  const float h = 0.05f;  // a box too small for any goal within 10 units
  f.AddWall(0, 20 - h, 20 - h, 20 - h, 20 + h);
  f.AddWall(0, 20 - h, 20 + h, 20 + h, 20 + h);
  f.AddWall(0, 20 + h, 20 + h, 20 + h, 20 - h);
  f.AddWall(0, 20 + h, 20 - h, 20 - h, 20 - h);
  guy->Goal = Vec3(21, 20, 0);  // reached: it wants a new one
  Behave(guy);
  EXPECT_EQ(guy->AiMode, kGuyRoam);
  EXPECT_EQ(guy->Goal, Vec3(21, 20, 0));
  EXPECT_EQ(guy->ActionState, kGuySwim);
}

TEST_F(GuyBehaviourTest, AFreeRoamerPicksAGoalInSightNearby) {
  ZRGuy* guy = Guy(Vec3(20, 20, 0));
  f.AddWall(0, 60, 0, 60, 100);  // between it and the avatar
  Behave(guy);
  EXPECT_EQ(guy->AiMode, kGuyRoam);
  EXPECT_LE(std::fabs(guy->Goal.x - 20), 10.0f);
  EXPECT_LE(std::fabs(guy->Goal.y - 20), 10.0f);
  EXPECT_TRUE(f.room.HasLineOfSight(guy->Body.Position, guy->Goal));
}

// ---- the laser ----

class GuyLaserShotTest : public GuyBehaviourTest {
 protected:
  // A shooter 12 units to the right of the avatar, its laser live and its next shot far off.
  ZRGuy* Shooter() {
    ZRGuy* guy = GuyAt(12);
    guy->Shooter = 1;
    guy->AiMode = kGuyAttack;
    guy->BeamStart = guy->Body.Position;
    guy->BeamEnd = kAvatarAt;
    guy->BeamTimer = 0.1f;
    guy->FireCooldown = 1.0f;
    return guy;
  }
  ZRAvatar& avatar() { return *f.avatar; }
};

TEST_F(GuyLaserShotTest, TheLaserStopsAtTheNearerOfTwoAndHurtsACaughtAvatar) {
  ZRGuy* behind = Guy(kAvatarAt - Vec3(3, 0, 0));  // beyond the avatar on the same line
  ZRGuy* guy = Shooter();
  avatar().Caught = 1;
  avatar().CaughtColor = 1;
  Behave(guy);
  EXPECT_FLOAT_EQ(avatar().Health, 93.0f);  // Laser 7, DamageFactor 1
  EXPECT_EQ(avatar().Hurt, 1);
  EXPECT_LT(avatar().Body.Velocity.x, 0.0f);  // pushed along the beam
  EXPECT_EQ(behind->Dead, 0);
  EXPECT_NEAR(guy->BeamLength, 12.0f, 1e-3f);  // to the avatar's centre
  EXPECT_NEAR(Distance(guy->BeamEnd, guy->BeamStart), guy->BeamLength, 1e-4f);
  EXPECT_GT(guy->Body.Velocity.x, 0.0f);  // recoil
  EXPECT_EQ(RunningGenerators(f.resources.ParticleManager, kParticleLaserSpark), 1);

  Behave(guy);  // still hurt: no second damage
  EXPECT_FLOAT_EQ(avatar().Health, 93.0f);
}

TEST_F(GuyLaserShotTest, AGuyInTheWayDiesAndShieldsTheAvatar) {
  ZRGuy* between = Guy(kAvatarAt + Vec3(5, 0, 0));
  ZRGuy* guy = Shooter();
  Behave(guy);
  EXPECT_EQ(between->Dead, 3);
  EXPECT_FLOAT_EQ(avatar().Health, 100.0f);
  EXPECT_NEAR(guy->BeamLength, 7.0f, 1e-3f);
}

TEST_F(GuyLaserShotTest, NothingInTheWayReachesFar) {
  ZRGuy* guy = Shooter();
  guy->Wobble = Vec3(0, 30, 0);  // aimed well above the avatar
  Behave(guy);
  EXPECT_FLOAT_EQ(avatar().Health, 100.0f);
  EXPECT_GT(guy->BeamLength, 1000.0f);
  EXPECT_EQ(RunningGenerators(f.resources.ParticleManager, kParticleLaserSpark), 0);
}

TEST_F(GuyLaserShotTest, AShotLightsTheLaserWithItsSparkAndSound) {
  ZRGuy* guy = Shooter();
  guy->BeamTimer = 0.0f;
  guy->FireCooldown = 0.0f;
  Behave(guy);
  EXPECT_EQ(guy->ActionState, kGuyShoot);
  EXPECT_EQ(guy->Shooting, 1);
  EXPECT_FLOAT_EQ(guy->BeamTimer, 0.15f);
  EXPECT_FLOAT_EQ(guy->Timer, 0.0f);
  EXPECT_GE(guy->FireCooldown, 0.3f);
  EXPECT_LE(guy->FireCooldown, 2.3f);
  EXPECT_EQ(guy->LoopSound.Sound, f.ListedSlot(27));
  EXPECT_TRUE(f.IsPlaying(guy->LoopSound));
  EXPECT_EQ(RunningGenerators(f.resources.ParticleManager, kParticleLaserSpark), 1);
  EXPECT_FLOAT_EQ(avatar().Health, 100.0f);  // the laser was not live yet
}

// ---- whole runs ----

// Guys of every sort in a walled room with the avatar, for `steps` room steps.
uint64_t RunGuys(int steps) {
  RoomFixture f;
  f.StartRoom(kAvatarAt);
  f.AddWall(0, 70, 20, 70, 80);
  for (int i = 0; i < 8; ++i) {
    auto* guy = static_cast<ZRGuy*>(f.AddObject(ZRGuy::kTemplate, Vec3(20.0f + 8 * i, 30.0f + 5 * (i % 3), 0), kKindGuy));
    guy->Shooter = i % 2;
    guy->Flyer = (i / 2) % 2;
  }
  f.Step(steps);
  return f.Digest();
}

TEST(GuyRuns, ARoomOfGuysReplaysExactly) {
  const uint64_t first = RunGuys(300);
  EXPECT_EQ(RunGuys(300), first);
  EXPECT_NE(RunGuys(299), first);
}

}  // namespace
