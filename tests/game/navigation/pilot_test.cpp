// The automatic pilot: its states, its goal and how hard it pulls or pushes.
#include <gtest/gtest.h>

#include <cmath>

#include "support/room/RoomFixture.h"

namespace {

using zrtest::RoomFixture;

class PilotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartRoom({50, 50, 0});
    a.ActionState = ZRRoom::kPilotSteer;
  }
  RoomFixture f;
  ZRAvatar& a = *f.avatar;
};

TEST_F(PilotTest, StartsByPushingOffForHalfASecond) {
  a.ActionState = kActionAsleep;
  a.GravityStrength = 1;
  f.room.UpdateSpecialMode();
  EXPECT_EQ(a.ActionState, ZRRoom::kPilotPushOff);
  EXPECT_EQ(a.Timer, 0.5f);
  EXPECT_EQ(a.GravityStrength, 0.0f);
  f.room.UpdateSpecialMode();  // still pushing
  EXPECT_EQ(a.ActionState, ZRRoom::kPilotPushOff);
  EXPECT_EQ(f.room.GravityState, 2);
  a.Timer = 0;
  f.room.UpdateSpecialMode();  // the last push, then steering
  EXPECT_EQ(a.ActionState, ZRRoom::kPilotSteer);
  EXPECT_EQ(a.GravityStrength, -1.0f);
  // Any other state only records no gravity.
  a.ActionState = 5;
  f.room.UpdateSpecialMode();
  EXPECT_EQ(a.GravityStrength, 0.0f);
  EXPECT_EQ(a.ActionState, 5);
}

TEST_F(PilotTest, StarsWinOverGatesAndTheGoalIsKept) {
  const auto steer = [&] {
    a.ActionState = ZRRoom::kPilotSteer;  // (at rest it pushes off afterwards)
    f.room.UpdateSpecialMode();
  };
  a.Goal = Vec3(1, 2, 3);
  steer();
  EXPECT_EQ(a.Goal, Vec3(1, 2, 3));  // nothing to head for: kept
  f.AddWall(0, 10, 80, 30, 80, kWallOpenGate);
  f.AddWall(0, 70, 0, 70, 20);  // not a gate
  steer();
  EXPECT_EQ(a.Goal, Vec3(20, 80, 0));
  ZRObject& star = *f.AddObject(116, {90, 90, 0});
  ZRObject& taken = *f.AddObject(116, {5, 5, 0});
  taken.Health = 0;
  steer();
  EXPECT_EQ(a.Goal, star.Body.Position);
}

TEST_F(PilotTest, PullsWhenThePullCorrectsTheCourse) {
  f.AddObject(116, {90, 50, 0});  // the goal, straight ahead to the right
  f.AddObject(12, {60, 50, 0});   // the pull is toward it too
  struct Case {
    Vec3 velocity;
    float strength;
    int32_t state;
  } cases[] = {
      {{0, 0, 0}, 1, ZRRoom::kPilotPushOff},              // at rest and facing it: push off first
      {{0, 10, 0}, 0.70710677f, ZRRoom::kPilotSteer},     // drifting up: pull at 45 degrees
      {{20, 0, 0}, 0, ZRRoom::kPilotSteer},               // already on course: no correction
      {{0.5f, 0.5f, 0}, 0.38268343f, ZRRoom::kPilotSteer},  // slow, but the pull helps
  };
  for (const Case& c : cases) {
    a.ActionState = ZRRoom::kPilotSteer;
    a.Timer = 0;
    a.Body.Velocity = c.velocity;
    f.room.UpdateSpecialMode();
    EXPECT_NEAR(a.GravityStrength, c.strength, 1e-5f) << c.velocity.x << "," << c.velocity.y;
    EXPECT_EQ(a.ActionState, c.state) << c.velocity.x << "," << c.velocity.y;
  }
  // At rest with nothing to pull, the cosine is 0: push off.
  ZRObject* o = f.room.Objects;
  for (; o; o = o->Next)
    if (o != &a) o->Health = 0;
  a.Body.Velocity = Vec3();
  f.room.UpdateSpecialMode();
  EXPECT_EQ(a.ActionState, ZRRoom::kPilotPushOff);
  EXPECT_EQ(a.GravityStrength, 0.0f);
}

}  // namespace
