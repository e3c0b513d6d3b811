// The barrier itself: the action state it starts in by template, its turn, its motion and
// spin without fades; and barriers in a running room, raised by the switch the avatar strikes,
// stopping the avatar while up and letting it through while down.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ZRWorld.h"
#include "framework/TavrelCommandLine.h"
#include "game/rooms/RoomFixtures.h"
#include "objects/ZRBarrier.h"
#include "room/ZRLevel.h"
#include "room/ZRPath.h"
#include "support/room/RoomFixture.h"

namespace {

TEST(Barriers, StartingStateByTemplate) {
  roomtest::ScopedTemplates templates;
  struct Case {
    int32_t template_index, action;
  };
  for (const Case& c : {Case{119, 2}, Case{120, 2}, Case{122, 2}, Case{53, 2}, Case{99, 2}, Case{125, 7},
                        Case{123, 7}, Case{118, 7}}) {
    ZRBarrier b;
    b.ActionState = 7;  // what a reader left
    b.Init(c.template_index, 1, 2, 0, 0, 0, 0);
    EXPECT_EQ(b.ActionState, c.action) << c.template_index;
  }
  ZRBarrier fresh;
  fresh.Init(125, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(fresh.ActionState, ZRBarrier::kUp);
}

TEST(Barriers, TurnedByItsRotationMovedAndSpunWithoutFades) {
  roomtest::ScopedTemplates templates;
  templates[120].Fixed = 1;
  templates[120].Radius = 2.5f;
  ZRBarrier b;
  b.Init(120, 10, 20, 0, 0, 0, 90);
  EXPECT_EQ(b.StartRotation, Vec3(0, 0, 90));
  EXPECT_NEAR(std::fabs(b.Transform.Up.x), 1.0f, 1e-5f);  // its edges turn with it
  EXPECT_EQ(b.Body.Fixed, 1);
  EXPECT_EQ(b.Body.Radius, 2.5f);
  EXPECT_EQ(b.Health, 10.0f);

  b.FadeState = kFadeIn;
  b.Timer = 0.5f;
  b.Alpha = 0.25f;
  b.Body.Velocity = Vec3(0, 100, 0);
  b.Body.Spin = Vec3(90, 0, 0);
  b.Update(0.1f);
  EXPECT_EQ(b.FadeState, kFadeIn);  // no fades of its own
  EXPECT_EQ(b.Alpha, 0.25f);
  EXPECT_FLOAT_EQ(b.Timer, 0.4f);
  EXPECT_NEAR(b.Body.Velocity.y, 50.0f, 1e-4f);
  EXPECT_NEAR(b.Body.Position.y, 25.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(b.Transform.Up.z), std::sin(9.0f * 3.14159265f / 180.0f), 1e-4f);  // about x too

  // On a path it follows the path.
  ZRPath path;
  path.Points = {Vec3(10, 25, 0), Vec3(30, 25, 0)};
  path.Speed = 10.0f;
  b.Path = &path;
  b.PathNextPoint = 1;
  b.Update(0.1f);
  EXPECT_NEAR(b.Body.Velocity.x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.Body.Position.x, 11.0f, 1e-4f);
}

// A level of one room, the fixture's, held by a world for the commands.
class BarriersInPlay : public ::testing::Test {
 protected:
  BarriersInPlay() {
    level.Rooms = &f.room;
    world.CurrentLevel = &level;
    f.room.AvatarDrag = 1.0f;  // the avatar keeps its speed
    // The radius that the square of the barrier (half-side 2.025) fits in.
    for (int t = 119; t <= 122; ++t) f.templates[t].Radius = 2.9f;
  }
  ~BarriersInPlay() override { level.Rooms = nullptr; }

  // The commands posted so far, handled as the game's frame does, then dropped.
  void HandleCommands() {
    for (TavrelCommand* c = f.queue.Head; c; c = c->Next) world.HandleCommand(c, &f.queue);
    f.queue.Clear();
  }
  // The avatar at `x` heading along +x at 20 units a second for `steps` steps; answers where
  // it ends.
  float Run(float x, int steps) {
    f.avatar->Body.Position = f.avatar->Body.PreviousPosition = Vec3(x, 50, 0);
    f.avatar->Body.Velocity = Vec3(20, 0, 0);
    f.Step(steps);
    return f.avatar->Body.Position.x;
  }

  zrtest::RoomFixture f;
  ZRLevel level;
  ZRWorld world;
};

TEST_F(BarriersInPlay, AStruckSwitchRaisesBarriersThatStopTheAvatar) {
  ZRObject* blue = f.AddObject(119, {70, 50, 0}, kKindBarrier);
  ZRObject* green = f.AddObject(120, {70, 60, 0}, kKindBarrier);
  f.AddObject(123, {30, 50, 0}, kKindBarrier);
  f.StartRoom({20, 50, 0});
  EXPECT_EQ(blue->ActionState, ZRBarrier::kDown);  // the reset keeps a barrier's state

  EXPECT_GT(Run(55, 150), 80.0f);  // down: the avatar passes

  Run(20, 40);  // into the switch
  ASSERT_NE(f.queue.Head, nullptr);
  EXPECT_STREQ(f.queue.Head->Name, "BarrierToggleBlueGreen");
  EXPECT_EQ(f.queue.Head->Next, nullptr);  // struck once
  HandleCommands();
  EXPECT_EQ(blue->ActionState, ZRBarrier::kUp);
  EXPECT_EQ(green->ActionState, ZRBarrier::kUp);

  EXPECT_LT(Run(55, 100), 70.0f - 2.025f);  // up: it is turned back before the barrier
  EXPECT_LT(f.avatar->Body.Velocity.x, 0.0f);

  f.queue.AddCommand("BarrierBlueDown", "NULL");
  HandleCommands();
  EXPECT_GT(Run(55, 150), 80.0f);
  EXPECT_EQ(green->ActionState, ZRBarrier::kUp);
}

}  // namespace
