// The doom-ball launcher's cycle with its timers, the room's cap of four balls, and where a
// ball's loop starts; the guy nest's squash, its release of a guy and its hop.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "objects/ZRDoomBL.h"
#include "objects/ZRDoomBall.h"
#include "objects/ZRGuy.h"
#include "objects/particles/ZRPGCreatures.h"
#include "room/ZRLight.h"
#include "room/behaviour/ZRTemplateCases.h"

namespace templatetest {
namespace {

class Launchers : public TemplateTest {
 protected:
  ZRDoomBL* Launcher(Vec3 offset) { return Add<ZRDoomBL>(5, offset, kKindDoomBL); }
  int Balls() const {
    int n = 0;
    for (ZRObject* o = f.room.Objects; o; o = o->Next) n += o->TemplateIndex == 10 && o->Health > 0.0f;
    return n;
  }
};

TEST_F(Launchers, LoadShowOpenFireAndCloseTakeTheirTimes) {
  res().DoomBallLightIntensity = 40.0f;
  ZRDoomBL* launcher = Launcher({20, 0, 0});
  Steps();
  ASSERT_EQ(launcher->ActionState, 5);
  ZRDoomBall* ball = launcher->LoadedBall;
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(f.room.Objects, ball);
  EXPECT_EQ(ball->Health, 10.0f);
  EXPECT_EQ(ball->Alpha, 0.0f);
  ASSERT_NE(ball->AttachedLight, nullptr);
  EXPECT_EQ(f.room.Lights, ball->AttachedLight);
  EXPECT_EQ(ball->AttachedLight->Intensity, 0.0f);
  EXPECT_TRUE(f.IsPlaying(ball->LoopSound2));  // the room's sound for template 10

  // Shown over two seconds, the light rising with it.
  Steps(100);
  EXPECT_NEAR(ball->Alpha, 0.5f, 0.02f);
  EXPECT_NEAR(ball->AttachedLight->Intensity, 40.0f * ball->Alpha, 1e-3f);
  EXPECT_EQ(ball->Body.Position, launcher->Body.Position);
  EXPECT_NEAR(StepsUntil([&] { return launcher->ActionState != 5; }), 101, 2);
  EXPECT_EQ(launcher->ActionState, 2);
  // Open for 1.25 s, then it fires at the avatar at 7 to 13 units a second.
  EXPECT_NEAR(StepsUntil([&] { return launcher->ActionState != 2; }), 126, 2);
  EXPECT_EQ(launcher->ActionState, 4);
  Steps();
  EXPECT_EQ(launcher->ActionState, 1);
  EXPECT_EQ(launcher->LoadedBall, nullptr);
  const float speed = Length(ball->Body.Velocity);
  EXPECT_GE(speed, 7.0f);
  EXPECT_LE(speed, 13.0f);
  EXPECT_LT(ball->Body.Velocity.x, 0.0f);  // toward the avatar, which is at -x
  // Closed for 1.25 s, then a reload wait of 0 to 9 whole seconds.
  EXPECT_NEAR(StepsUntil([&] { return launcher->ActionState != 1; }), 126, 2);
  EXPECT_EQ(launcher->ActionState, 3);
  EXPECT_GE(launcher->Timer, -0.01f);
  EXPECT_LE(launcher->Timer, 9.0f);
}

TEST_F(Launchers, AFifthBallWaitsUntilFewerThanFourWereCountedAndAShotCountsAtOnce) {
  ZRObject* balls[4];
  for (int i = 0; i < 4; ++i) balls[i] = Add<ZRDoomBall>(10, {-30.0f, 10.0f * i, 0}, kKindDoomBall);
  ZRDoomBL* launcher = Launcher({20, 0, 0});
  f.room.DoomBallCount = 4;  // as the last step counted
  Steps(3);
  EXPECT_EQ(launcher->ActionState, 3);
  EXPECT_EQ(f.room.DoomBallCount, 4);

  balls[0]->Health = 0.0f;
  Steps();  // still four counted before this walk
  EXPECT_EQ(launcher->ActionState, 3);
  EXPECT_EQ(f.room.DoomBallCount, 3);
  // Two launchers reloading in one step both load: the count grows only when a ball flies.
  ZRDoomBL* second = Launcher({20, 20, 0});
  Steps();
  EXPECT_EQ(launcher->ActionState, 5);
  EXPECT_EQ(second->ActionState, 5);
  EXPECT_EQ(Balls(), 5);

  // A ball fired counts at once: a reload later in the same walk waits.
  for (ZRDoomBL* l : {launcher, second}) l->LoadedBall->Health = 0.0f;
  ZRDoomBL* waiting = Launcher({20, -20, 0});
  ZRDoomBL* firing = Launcher({20, -30, 0});  // walked before `waiting`
  firing->LoadedBall = Add<ZRDoomBall>(10, {20, -30, 0}, kKindDoomBall);
  firing->ActionState = 4;
  f.room.DoomBallCount = 3;
  Steps();
  EXPECT_EQ(firing->ActionState, 1);
  EXPECT_EQ(waiting->ActionState, 3);
}

TEST_F(Launchers, ALauncherInItsFiringStateWithNoBallReloads) {
  ZRDoomBL* launcher = Launcher({20, 0, 0});
  launcher->ActionState = 4;  // as after fading in
  Steps();
  EXPECT_EQ(launcher->ActionState, 3);
  Steps();
  EXPECT_EQ(launcher->ActionState, 5);
}

TEST(LoopStart, StaysBelowTheSoundsSizeOnAWholeFrame) {
  struct Case {
    int32_t draw, size, frame, offset;
  };
  const Case cases[] = {
      {0, 4000, 4, 0},       {32767, 4000, 4, 3996}, {32767, 4002, 2, 4000}, {16384, 1000, 4, 500},
      {16383, 1000, 4, 496}, {32767, 3, 4, 0},       {5000, 0, 4, 0},        {32767, 2000000000, 4, 1999999996},
  };
  for (const Case& c : cases) EXPECT_EQ(LoopStartOffset(c.draw, c.size, c.frame), c.offset) << c.draw << " " << c.size;
}

class Nests : public TemplateTest {
 protected:
  int Guys() const {
    int n = 0;
    for (ZRObject* o = f.room.Objects; o; o = o->Next) n += o->TemplateIndex == ZRGuy::kTemplate;
    return n;
  }
  int BirthEffects() const {
    int n = 0;
    for (const ZRPG_GuyBorn& g : res_const().ParticleManager.GuyBorns) n += !g.Finished;
    return n;
  }
  const ZRGameResources& res_const() const { return f.resources; }
};

TEST_F(Nests, ANestSquashesAndLetsAGuyOutThroughItsMouthThenWaitsOneToThreeSeconds) {
  ZRObject* nest = Add(6, {30, 0, 0});  // beyond 20 units: only births squash it
  nest->Reset();
  EXPECT_NEAR(nest->Timer, 0.83f, 1e-6f);
  const int squash = StepsUntil([&] { return nest->ActionLatch == 1; });
  EXPECT_NEAR(squash, 84, 1);
  EXPECT_NEAR(nest->Timer, 1.2916666f - 0.01f, 1e-4f);
  EXPECT_EQ(Guys(), 0);
  // The guy leaves 0.91 s into the squash, along the nest's up axis, which faces the avatar.
  EXPECT_NEAR(StepsUntil([&] { return Guys() > 0; }), 92, 1);
  EXPECT_EQ(nest->ActionLatch, 0);
  auto* guy = dynamic_cast<ZRGuy*>(f.room.Objects);
  ASSERT_NE(guy, nullptr);
  EXPECT_LT(guy->Body.Velocity.x, 0.0f);
  EXPECT_NEAR(guy->Body.Velocity.y, 0.0f, 1e-4f);
  EXPECT_EQ(BirthEffects(), 1);
  EXPECT_GE(nest->PullStrength, 1.0f - 0.01f);
  EXPECT_LE(nest->PullStrength, 3.0f);
  // No second squash until the countdown has run out.
  const float wait = nest->PullStrength;
  guy->Frozen = 1;  // keeps the count of guys from the guy's own doings
  const int next = StepsUntil([&] { return nest->ActionLatch == 1; }, 400);
  EXPECT_NEAR(next * 0.01f, wait, 0.02f);
}

TEST_F(Nests, ANearAvatarMakesALooseNestHopBackWithoutABirth) {
  ZRObject* nest = Add(6, {10, 0, 0});
  nest->PullStrength = 100.0f;  // no birth due
  Steps();
  EXPECT_EQ(nest->ActionLatch, 1);
  EXPECT_NEAR(nest->Transform.Up.x, -1.0f, 1e-5f);  // aimed at the avatar
  nest->Body.Velocity = Vec3{};
  StepsUntil([&] { return nest->ActionLatch == 0; });
  EXPECT_GT(nest->Body.Velocity.x, 9.0f);  // away from the avatar, less the step's drag
  EXPECT_EQ(nest->ClingLost, 0);
  EXPECT_EQ(Guys(), 0);

  ZRObject* fixed = Add(78, {-10, 0, 0});
  fixed->Body.Fixed = 1;
  fixed->PullStrength = 100.0f;
  Steps(5);
  EXPECT_EQ(fixed->ActionLatch, 0);  // a fixed nest does not mind the avatar
}

}  // namespace
}  // namespace templatetest
