// The electriped itself: its body as built, the side of the body a point is on, steering, its
// motion and its reset.
#include <gtest/gtest.h>

#include <cmath>

#include "ElectripedFixture.h"
#include "objects/particles/ZRPGFire.h"

namespace {

using zrtest::ElectripedTest;

constexpr float kSin4 = 0.0697564737f;  // sin 4 degrees

TEST_F(ElectripedTest, TheBodyStandsStraightBehindTheHeadAlongItsDownAxisTailFirstInTheList) {
  struct Case {
    float turn;  // degrees about the look axis at Init
    Vec3 down;   // the head's down axis that follows
  } cases[] = {{0.0f, {0, -1, 0}}, {90.0f, {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    f.room.Release();
    for (int t : {32, 33}) f.templates[t].Radius = 0.5f;
    auto* head = new ZRElectriped;
    head->Init(ZRElectriped::kHeadTemplate, 0, 0, 0, 0, 0, c.turn);
    head->Next = f.room.Objects;
    f.room.Objects = head;
    head->CreateSegments(f.room.Objects);

    // The tail first, then segment 18 and so on, and the head behind them all.
    ZRObject* o = f.room.Objects;
    for (int i = 19; i >= 0; --i, o = o->Next) {
      ASSERT_EQ(o, head->Segments[i]) << i;
      EXPECT_EQ(o->TemplateIndex, i == 19 ? 33 : 32);
      // Segment 0 at the sum of the radii behind the head, the rest 2 x (0.5 + 0.025) apart.
      const float back = 1.5f + 1.05f * static_cast<float>(i);
      EXPECT_NEAR(o->Body.Position.x, c.down.x * back, 1e-4f) << i;
      EXPECT_NEAR(o->Body.Position.y, c.down.y * back, 1e-4f) << i;
      EXPECT_EQ(o->StartPosition, o->Body.Position);
      EXPECT_EQ(o->Health, 5.0f);
    }
    EXPECT_EQ(o, head);
  }
  ZRElectriped fresh;
  EXPECT_EQ(fresh.SegmentStiffness[0], 1000.0f);
  EXPECT_EQ(fresh.SegmentStiffness[19], 772.0f);
  EXPECT_EQ(fresh.Kind, kKindElectriped);
  EXPECT_EQ(fresh.ActionState, 0);
}

TEST_F(ElectripedTest, APointIsRightOrLeftOfTheFrontBodyOnlyWhenWhollySoAndWithinRange) {
  ZRElectriped* head = AddElectriped({0, 0, 0});
  // Segment i at (0, -1 - i, 0), each facing +y with its right axis +x.
  for (int i = 0; i < 20; ++i) head->Segments[i]->Body.Position = Vec3(0.0f, -1.0f - static_cast<float>(i), 0.0f);
  struct Case {
    Vec3 p;
    int flipped;  // a segment whose right axis is turned round (-1: none)
    int expected;
  } cases[] = {
      {{1, -8, 3}, -1, 1},    // right of all, farthest 1 + 49 + 9 = 59
      {{-1, -8, 3}, -1, -1},  // left of all
      {{0, -8, 3}, -1, 1},    // on the line counts as right
      {{1, -8, 4}, -1, 0},    // farthest squared distance exactly 66: out of range
      {{1, -8, 3}, 5, 0},     // right of thirteen, left of one
      {{1, -8, 3}, 14, 1},    // segments behind the fourteenth do not count
      {{1, -1, 0}, -1, 0},    // beside the first segment, but 13.04 from the fourteenth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.x + 10 * c.p.y + 100 * c.p.z + 1000 * c.flipped);
    for (ZRObject* s : head->Segments) s->Transform.Right = Vec3(1, 0, 0);
    if (c.flipped >= 0) head->Segments[c.flipped]->Transform.Right = Vec3(-1, 0, 0);
    EXPECT_EQ(head->ClassifyPoint(c.p), c.expected);
  }
  EXPECT_EQ(head->ClassifyPoint(Vec3(NAN, -8, 0)), 0);
  head->Segments[7] = nullptr;  // a body no longer whole
  EXPECT_EQ(head->ClassifyPoint(Vec3(1, -8, 3)), 0);
}

TEST_F(ElectripedTest, SteeringTurnsTowardTheTargetWithinTheLimitAndBendsTheFrontJointsBack) {
  struct Case {
    Vec3 target;
    float max_turn;
    float joint3;  // JointAngle[3] before
    float turn;    // degrees, positive to the left
    float joint3_after;
  } cases[] = {
      {{0, 10, 0}, 5, 0, 0, 0},             // straight ahead: c = 1, no turn
      {{0, -10, 0}, 5, 0, -4, 0.5f},        // straight behind: c = 0, to the right (s is 0)
      {{0, -10, 0}, 2, 0, -2, 0.25f},       // held to the limit
      {{-10, 0, 0}, 5, 0, 4, -0.5f},        // to the left
      {{10, 10, 0}, 720, 0, -4 * (1 - 0.70710678f), 0.1464466f},
      {{0, -10, 0}, 5, 20, -4, 20},         // a joint at its limit stays there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.x + 100 * c.target.y + 1000 * c.max_turn);
    ZRElectriped e;
    e.Init(ZRElectriped::kHeadTemplate, 0, 0, 0, 0, 0, 0);
    e.JointAngle[3] = c.joint3;
    e.SteerTowards(c.target, c.max_turn);
    const float rad = c.turn * kDegToRad;
    EXPECT_NEAR(e.Transform.Up.x, -std::sin(rad), 1e-5f);
    EXPECT_NEAR(e.Transform.Up.y, std::cos(rad), 1e-5f);
    EXPECT_NEAR(e.JointAngle[3], c.joint3_after, 1e-5f);
    EXPECT_NEAR(e.JointAngle[0], -c.turn / 8, 1e-5f);
    EXPECT_NEAR(e.JointAngle[9], -c.turn / 8, 1e-5f);
    EXPECT_EQ(e.JointAngle[10], 0.0f);  // the back half does not bend with the head
  }
  EXPECT_NEAR(kSin4, std::sin(4 * kDegToRad), 1e-7f);
}

TEST_F(ElectripedTest, UpdateHoldsTheSpeedTo40MovesDimsRelaxesTheJointsAndRefreshesTheSensors) {
  ZRElectriped* head = AddElectriped({50, 50, 2});
  head->Transform.Rotate(0, 0, 90);  // swimming along -x, right axis +y
  head->Body.Velocity = Vec3(60, 80, 0);
  head->Health = 25.0f;
  head->Timer = 1.0f;
  head->JointAngle[0] = 20.0f;
  head->JointAngle[19] = -10.0f;
  head->Update(kDt);

  EXPECT_FLOAT_EQ(head->Timer, 0.99f);
  EXPECT_NEAR(head->Body.Velocity.x, 24.0f, 1e-4f);
  EXPECT_NEAR(head->Body.Velocity.y, 32.0f, 1e-4f);
  EXPECT_EQ(head->Transform.Velocity, head->Body.Velocity);
  EXPECT_NEAR(head->Body.Position.x, 50.24f, 1e-4f);
  EXPECT_NEAR(head->Body.Position.y, 50.32f, 1e-4f);
  EXPECT_FLOAT_EQ(head->Glow, 0.25f);
  for (ZRObject* s : head->Segments) EXPECT_FLOAT_EQ(s->Glow, 0.25f);
  EXPECT_FLOAT_EQ(head->JointAngle[0], 20.0f * 0.991f);
  EXPECT_FLOAT_EQ(head->JointAngle[19], -10.0f * 0.991f);
  // Up (-1, 0), Right (0, 1): front 1.5 ahead, left and right 1.5 to each side of it.
  const Vec3 p = head->Body.Position;
  auto near = [](const Vec3& a, const Vec3& b) { return Length(a - b) < 1e-4f; };
  EXPECT_TRUE(near(head->SensorFront, p + Vec3(-1.5f, 0, 0)));
  EXPECT_TRUE(near(head->SensorLeft, p + Vec3(-1.5f, -1.5f, 0)));
  EXPECT_TRUE(near(head->SensorRight, p + Vec3(-1.5f, 1.5f, 0)));
  EXPECT_EQ(head->SensorLeft.z, 2.0f);

  // The base's motion is not the head's: no fades, no spin.
  head->FadeState = kFadeOut;
  head->Body.Spin = Vec3(0, 0, 100);
  const Vec3 up = head->Transform.Up;
  head->Update(kDt);
  EXPECT_EQ(head->Alpha, 1.0f);
  EXPECT_EQ(head->Transform.Up, up);

  // A template without hit points leaves the glow alone, and a head without a body moves.
  f.templates[31].MaxHP = 0;
  head->Glow = 0.7f;
  head->Update(kDt);
  EXPECT_EQ(head->Glow, 0.7f);
  ZRElectriped bare;
  bare.Body.Velocity = Vec3(100, 0, 0);
  bare.Update(kDt);
  EXPECT_FLOAT_EQ(bare.Body.Position.x, 0.4f);
}

TEST_F(ElectripedTest, TheRoomStartRevivesTheBodyWandersAndAttachesTheFlames) {
  ZRElectriped* head = AddElectriped({50, 50, 0});
  head->Body.Position = Vec3(10, 10, 0);
  head->Body.Velocity = Vec3(5, 5, 0);
  head->Health = 0.0f;
  head->ActionState = kCharge;
  for (ZRObject* s : head->Segments) s->Health = 0.0f;
  Start({80, 80, 0});

  EXPECT_EQ(head->ActionState, kWander);
  EXPECT_EQ(head->Health, 100.0f);
  EXPECT_EQ(head->Body.Position, Vec3(50, 50, 0));
  EXPECT_EQ(head->Body.Velocity, Vec3());
  for (ZRObject* s : head->Segments) {
    EXPECT_EQ(s->Health, 5.0f);  // reset ahead of the head, then given 5 by it
    EXPECT_EQ(s->Timer, 1.0f);
  }
  // The sensors belong to the start pose before the first Update.
  EXPECT_TRUE(Length(head->SensorFront - Vec3(50, 51.5f, 0)) < 1e-4f);
  ASSERT_NE(head->Effects[0], nullptr);
  ASSERT_NE(head->Effects[1], nullptr);
  EXPECT_EQ(head->Effects[0]->TypeCode, ZRPG_Flamer::kType);
  EXPECT_EQ(head->Effects[1]->TypeCode, ZRPG_Smoker::kType);

  head->Reset();
  EXPECT_EQ(head->Effects[0], nullptr);
  EXPECT_EQ(head->Effects[1], nullptr);

  // The avatar striking the head does nothing to it.
  head->Body.Velocity = Vec3(100, 0, 0);
  head->OnCollide(f.avatar.get(), &f.queue);
  EXPECT_EQ(head->Health, 100.0f);
  EXPECT_EQ(head->TemplateIndex, ZRElectriped::kHeadTemplate);
}

}  // namespace
