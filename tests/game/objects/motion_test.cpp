// Room objects per step: fades, path following and the motion rules of Update.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ObjectFixtures.h"
#include "room/ZRLight.h"
#include "room/ZRObject.h"
#include "room/ZRPath.h"

namespace objtest {
namespace {

constexpr float kStep = 0.01f;

TEST_F(ObjectTest, AOneSecondFadeEndsInTheStepItsTimerGoesBelowZero) {
  struct Case {
    int32_t from;
    int32_t to;
    bool frozen;  // Animate instead of Update
  } cases[] = {
      {kFadeOut, kFadeHidden, false},
      {kFadeIn, kFadeShown, false},
      {kFadeOut, kFadeHidden, true},
      {kFadeIn, kFadeShown, true},
  };
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(12, 0, 0, 0, 0, 0, 0);
    o.FadeState = c.from;
    o.ActionState = kActionAwake;
    o.Timer = 1.0f;
    o.Alpha255 = 99.0f;
    float timer = 1.0f;
    int steps = 0;
    for (; steps < 200; ++steps) {
      timer -= kStep;
      c.frozen ? o.Animate(kStep) : o.Update(kStep);
      if (timer < 0.0f) break;
      ASSERT_EQ(o.FadeState, c.from) << steps;
      float alpha = c.from == kFadeOut ? timer : 1.0f - timer;
      ASSERT_FLOAT_EQ(o.Alpha, alpha);
      ASSERT_FLOAT_EQ(o.Alpha255, c.frozen ? 99.0f : alpha * 255.0f);
      ASSERT_EQ(o.ActionState, kActionAwake);
    }
    EXPECT_GE(steps, 99);
    EXPECT_LE(steps, 101);
    EXPECT_EQ(o.FadeState, c.to);
    EXPECT_EQ(o.ActionState, kActionAsleep);
    EXPECT_EQ(o.Alpha, c.to == kFadeHidden ? 0.0f : 1.0f);
    EXPECT_EQ(o.Alpha255, c.frozen ? 99.0f : (c.to == kFadeHidden ? 0.0f : 255.0f));
  }
  // A frozen shown object is drawn whole; a moving one keeps its alpha.
  ZRObject shown;
  shown.Alpha = 0.4f;
  shown.Update(kStep);
  EXPECT_FLOAT_EQ(shown.Alpha, 0.4f);
  shown.Animate(kStep);
  EXPECT_FLOAT_EQ(shown.Alpha, 1.0f);
}

class PathTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    path.Points = {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(20, 0, 0)};
    path.Speed = 100.0f;  // one unit per step
    path.Delay = 0.5f;
    o.Init(12, 0, 0, 0, 0, 0, 0);
    o.Path = &path;
  }
  struct Visit {
    int32_t point;
    int step;
  };
  // Steps the object and notes each point it reaches.
  std::vector<Visit> Run(int steps) {
    std::vector<Visit> visits;
    for (int s = 0; s < steps; ++s) {
      int32_t next = o.PathNextPoint;
      o.Update(kStep);
      if (o.PathNextPoint != next) visits.push_back({o.PathPoint, s});
    }
    return visits;
  }
  ZRPath path;
  ZRObject o;
};

TEST_F(PathTest, APathIsWalkedBackAndForthWaitingAtItsEnds) {
  std::vector<Visit> v = Run(300);
  const int32_t order[] = {0, 1, 2, 1, 0, 1};
  ASSERT_GE(v.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].point, order[i]) << i;
  for (int i = 1; i < 6; ++i) {
    int gap = v[i].step - v[i - 1].step;
    bool after_end = v[i - 1].point == 0 || v[i - 1].point == 2;
    // Ten steps of travel, one more to see the point reached; half a second more after an end.
    if (after_end) {
      EXPECT_GE(gap, 58) << i;
      EXPECT_LE(gap, 63) << i;
    } else {
      EXPECT_GE(gap, 9) << i;
      EXPECT_LE(gap, 12) << i;
    }
  }
  // An object on a path does not turn with its spin.
  o.Body.Spin = Vec3(0, 0, 90);
  Vec3 up = o.Transform.Up;
  Run(1);
  EXPECT_TRUE(o.Transform.Up == up);
}

TEST_F(PathTest, WithRepeatTheObjectJumpsBackToTheFirstPoint) {
  path.Repeat = 1;
  o.PathOffset = Vec3(2, 0, 0);  // compared as offset + position
  o.Body.Position = Vec3(-2, 0, 0);
  std::vector<Visit> v = Run(80);
  ASSERT_GE(v.size(), 3u);
  EXPECT_EQ(v[0].point, 0);
  EXPECT_EQ(v[1].point, 1);
  EXPECT_EQ(v[2].point, 0);  // reaching 2 jumps to 0 at once
  EXPECT_EQ(o.PathReverse, 0);
  // Right after the jump: at the first point, heading for the second.
  ZRObject r;
  r.Path = &path;
  r.PathNextPoint = 2;
  r.PathOffset = Vec3(2, 0, 0);
  r.Body.Position = Vec3(18, 0, 0);
  r.FollowPath();
  EXPECT_TRUE(r.Body.Position == Vec3(-2, 0, 0));
  EXPECT_TRUE(r.Body.PreviousPosition == Vec3(-2, 0, 0));
  EXPECT_TRUE(r.Transform.Position == Vec3(0, 0, 0));
  EXPECT_EQ(r.PathPoint, 0);
  EXPECT_EQ(r.PathNextPoint, 1);
  EXPECT_FLOAT_EQ(r.WaitTimer, 0.5f);
}

TEST_F(PathTest, StopAtEndsStopsThePathAtTheLastPoint) {
  path.StopAtEnds = 1;
  path.Delay = 0.0f;
  Run(40);
  EXPECT_EQ(path.Stopped, 1);
  EXPECT_TRUE(o.Body.Velocity == Vec3());
  EXPECT_NEAR(o.Body.Position.x, 20.0f, 1.0f);
}

TEST_F(PathTest, PathsTooShortToWalkLeaveTheObjectAlone) {
  for (int n : {0, 1}) {
    std::vector<Vec3> points(n, Vec3(5, 5, 0));
    path.Points = points;
    o.Body.Velocity = Vec3(3, 0, 0);
    o.Transform.Velocity = Vec3(3, 0, 0);
    o.PathNextPoint = 0;
    o.FollowPath();
    EXPECT_TRUE(o.Body.Velocity == Vec3(3, 0, 0)) << n;
    EXPECT_EQ(o.PathNextPoint, 0);
  }
  // An index beyond a path that has since shrunk is brought back onto it.
  path.Points = {Vec3(0, 0, 0), Vec3(10, 0, 0)};
  o.PathNextPoint = 7;
  o.Body.Position = Vec3(0, 0, 0);
  o.WaitTimer = 0.0f;
  o.FollowPath();
  EXPECT_EQ(o.PathNextPoint, 1);
  EXPECT_TRUE(o.Body.Velocity == Vec3(100, 0, 0));
}

TEST_F(ObjectTest, UpdateClampsSpeedByTemplate) {
  struct Case {
    int32_t templ;
    float speed;
  } cases[] = {{12, 66.0f}, {116, 100.0f}, {150, 100.0f}, {17, 20.0f}, {1500, 20.0f}, {2100, 66.0f}};
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(c.templ, 0, 0, 0, 0, 0, 0);
    o.Body.Velocity = Vec3(0, 100, 0);
    o.Body.Spin = Vec3(0, 0, 1000);
    o.Update(kStep);
    EXPECT_FLOAT_EQ(Length(o.Body.Velocity), c.speed) << c.templ;
    EXPECT_FLOAT_EQ(o.Body.Position.y, c.speed * kStep) << c.templ;
    EXPECT_FLOAT_EQ(o.Body.Spin.z, 360.0f) << c.templ;
  }
  ZRObject slowing;  // 2100 loses 5% a step before the clamp
  slowing.Init(2100, 0, 0, 0, 0, 0, 0);
  slowing.Body.Velocity = Vec3(10, 0, 0);
  slowing.Update(kStep);
  EXPECT_FLOAT_EQ(slowing.Body.Velocity.x, 9.5f);
}

TEST_F(ObjectTest, AConstrainedObjectLosesTheMotionIntoTheWall) {
  struct Case {
    int32_t constrained;
    Vec3 velocity;
    Vec3 moved;
  } cases[] = {
      {1, Vec3(-10, 5, 0), Vec3(0, 5, 0)},    // into the wall: only the part along it
      {1, Vec3(10, 5, 0), Vec3(10, 5, 0)},    // away from it: all of it
      {0, Vec3(-10, 5, 0), Vec3(-10, 5, 0)},  // not constrained
  };
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(12, 0, 0, 0, 0, 0, 0);
    o.Body.Constrained = c.constrained;
    o.Body.ConstraintNormal = Vec3(1, 0, 0);
    o.Body.Velocity = c.velocity;
    o.Update(1.0f);
    EXPECT_NEAR(o.Body.Position.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(o.Body.Position.y, c.moved.y, 1e-5f);
    EXPECT_TRUE(o.Body.Velocity == c.velocity);  // the velocity itself is kept
  }
}

TEST_F(ObjectTest, UpdateBookkeeping) {
  ZRObject o;
  o.Init(12, 0, 0, 0, 0, 0, 0);
  ZRLight light;
  o.AttachedLight = &light;
  o.AgeRunning = 1;
  o.StepFlag = 3;
  o.Timer = 1.0f;
  o.WaitTimer = 1.0f;
  o.LoopSound = {4, 2};  // no sound plays, so it is forgotten
  o.Body.Velocity = Vec3(10, 0, 0);
  o.Update(0.5f);
  EXPECT_EQ(o.StepFlag, 0);
  EXPECT_FLOAT_EQ(o.Timer, 0.5f);
  EXPECT_FLOAT_EQ(o.WaitTimer, 0.5f);
  EXPECT_FLOAT_EQ(o.Age, 0.5f);
  EXPECT_FLOAT_EQ(o.PulsePhase, 15.0f);
  EXPECT_EQ(o.LoopSound.Copy, -1);
  EXPECT_EQ(o.LoopSound.Sound, -1);
  EXPECT_FLOAT_EQ(light.Position[0], 5.0f);
  EXPECT_TRUE(o.Transform.Velocity == Vec3(10, 0, 0));
}

TEST_F(ObjectTest, SpinTurnsObjectsByTemplate) {
  struct Case {
    int32_t templ;
    bool turns_about_x;
    bool turns_about_z;
  } cases[] = {{7, true, true}, {116, true, true}, {12, false, true}, {36, false, false}, {117, false, false}};
  for (const Case& c : cases) {
    ZRObject o;
    o.Init(c.templ, 0, 0, 0, 0, 0, 0);
    o.Body.Spin = Vec3(90, 0, 90);
    o.Update(0.5f);  // 45 degrees about each spinning axis
    bool about_z = std::fabs(o.Transform.Right.y) > 0.1f;
    bool about_x = std::fabs(o.Transform.Look.y) > 0.1f || std::fabs(o.Transform.Up.z) > 0.1f;
    EXPECT_EQ(about_x, c.turns_about_x) << c.templ;
    EXPECT_EQ(about_z, c.turns_about_z) << c.templ;
  }
}

}  // namespace
}  // namespace objtest
