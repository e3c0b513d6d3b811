// The placed frame: both rotation modes, look and aim, matrices, integration.
#include <gtest/gtest.h>

#include <cmath>

#include "expect_math.h"
#include "math/TavrelTransform.h"
#include "platform/fake/fake_graphics_device.h"

namespace {

constexpr float kTol = 1e-4f;

// Degrees between a direction and the horizontal plane (positive below it).
float DegreesBelowHorizon(const Vec3& v) { return std::asin(-v.y / Length(v)) / kDegToRad; }

void ExpectOrthonormal(const TavrelTransform& t) {
  EXPECT_NEAR(Length(t.Look), 1.0f, kTol);
  EXPECT_NEAR(Length(t.Up), 1.0f, kTol);
  EXPECT_NEAR(Length(t.Right), 1.0f, kTol);
  EXPECT_NEAR(Dot(t.Look, t.Up), 0.0f, kTol);
  EXPECT_NEAR(Dot(t.Look, t.Right), 0.0f, kTol);
  EXPECT_NEAR(Dot(t.Up, t.Right), 0.0f, kTol);
  EXPECT_TRUE(VecNear(Cross(t.Up, t.Look), t.Right, kTol));  // left-handed frame
}

TEST(TavrelTransform, PitchInYawAndPitchModeStopsAt89Degrees) {
  TavrelTransform t;
  t.SetRotationMode(2);
  t.Rotate(60, 0, 0);
  EXPECT_FLOAT_EQ(t.Pitch, 60.0f);
  EXPECT_NEAR(DegreesBelowHorizon(t.Look), 60.0f, 1e-3f);  // a positive pitch looks down
  t.Rotate(60, 0, 0);
  EXPECT_FLOAT_EQ(t.Pitch, 89.0f);
  EXPECT_NEAR(DegreesBelowHorizon(t.Look), 89.0f, 1e-3f);
  t.Rotate(-10, 0, 0);
  EXPECT_FLOAT_EQ(t.Pitch, 79.0f);
  EXPECT_NEAR(DegreesBelowHorizon(t.Look), 79.0f, 1e-3f);
  t.Rotate(-200, 0, 0);
  EXPECT_FLOAT_EQ(t.Pitch, -89.0f);
  EXPECT_NEAR(DegreesBelowHorizon(t.Look), -89.0f, 1e-3f);
  ExpectOrthonormal(t);

  t.SetRotation(120, 0, 0);
  EXPECT_FLOAT_EQ(t.Pitch, 89.0f);
  EXPECT_NEAR(DegreesBelowHorizon(t.Look), 89.0f, 1e-3f);
  t.SetRotationAngles({-120, 0, 0});
  EXPECT_FLOAT_EQ(t.Pitch, -89.0f);
}

TEST(TavrelTransform, YawInYawAndPitchModeIsAboutTheWorldVertical) {
  TavrelTransform t;
  t.SetRotationMode(2);
  t.SetRotation(45, 0, 30);  // the third angle is ignored in this mode
  EXPECT_NEAR(t.Right.y, 0.0f, kTol);
  t.Rotate(0, 90, 0);
  EXPECT_NEAR(DegreesBelowHorizon(t.Look), 45.0f, 1e-3f);
  EXPECT_NEAR(t.Right.y, 0.0f, kTol);  // no roll creeps in
  EXPECT_TRUE(VecNear(t.Right, {0, 0, -1}, kTol));
  ExpectOrthonormal(t);

  // SetRotation in this mode is pitch then yaw from scratch.
  TavrelTransform s;
  s.SetRotationMode(2);
  s.SetRotation(45, 90, 0);
  EXPECT_TRUE(VecNear(s.Look, t.Look, kTol));
  EXPECT_TRUE(VecNear(s.Up, t.Up, kTol));
}

TEST(TavrelTransform, FreeRotationTurnsAboutTheOwnAxes) {
  struct Case {
    Vec3 angles, look, up, right;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},   // a quarter turn about Y
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},   // about Right: looks down
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // about Look: rolls
      {{90, 90, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // yaw applied before pitch
  };
  for (const Case& c : cases) {
    TavrelTransform t;
    t.SetRotationAngles(c.angles);
    EXPECT_TRUE(VecNear(t.Look, c.look, kTol)) << c.angles.x << " " << c.angles.y << " " << c.angles.z;
    EXPECT_TRUE(VecNear(t.Up, c.up, kTol));
    EXPECT_TRUE(VecNear(t.Right, c.right, kTol));
    ExpectOrthonormal(t);
  }

  // Increments are about the current axes: after a quarter yaw, pitching turns about the new
  // right axis (0, 0, -1), so the look axis still goes down.
  TavrelTransform t;
  t.Rotate(0, 90, 0);
  t.RotateAngles({90, 0, 0});
  EXPECT_TRUE(VecNear(t.Look, {0, -1, 0}, kTol));
  EXPECT_TRUE(VecNear(t.Right, {0, 0, -1}, kTol));
  // SetRotation starts again from the identity.
  t.SetRotation(0, 90, 0);
  EXPECT_TRUE(VecNear(t.Look, {1, 0, 0}, kTol));
  EXPECT_FLOAT_EQ(t.Pitch, 0.0f);  // mode 1 keeps no pitch
}

TEST(TavrelTransform, ManyIncrementsKeepTheAxesOrthonormal) {
  TavrelTransform t;
  for (int i = 0; i < 1000; ++i) t.Rotate(7.3f, -3.1f, 11.9f);
  ExpectOrthonormal(t);
  t.SetRotationMode(2);
  for (int i = 0; i < 1000; ++i) t.Rotate(0.37f, 5.3f, 0);
  ExpectOrthonormal(t);
  EXPECT_LE(t.Pitch, 89.0f);
}

TEST(TavrelTransform, LookAtAndAimUpBuildFramesWithoutNaN) {
  TavrelTransform t;
  t.LookAt({1, 2, 3}, {1, 2, 13});
  EXPECT_TRUE(VecNear(t.Look, {0, 0, 1}));
  EXPECT_TRUE(VecNear(t.Right, {1, 0, 0}));
  EXPECT_TRUE(VecNear(t.Up, {0, 1, 0}));
  EXPECT_EQ(t.Position, (Vec3{1, 2, 3}));
  t.LookAtFromHere({4, 6, 3});
  EXPECT_TRUE(VecNear(t.Look, {0.6f, 0.8f, 0}));
  EXPECT_NEAR(t.Right.y, 0.0f, kTol);
  ExpectOrthonormal(t);

  // Up along +Y keeps the look axis +Z; along +X the right axis turns to -Y.
  t.AimUp({0, 0, 0}, {0, 5, 0});
  EXPECT_TRUE(VecNear(t.Up, {0, 1, 0}));
  EXPECT_TRUE(VecNear(t.Right, {1, 0, 0}));
  EXPECT_TRUE(VecNear(t.Look, {0, 0, 1}));
  t.AimUp({2, 2, 0}, {5, 2, 0});
  EXPECT_TRUE(VecNear(t.Up, {1, 0, 0}));
  EXPECT_TRUE(VecNear(t.Right, {0, -1, 0}));
  EXPECT_TRUE(VecNear(t.Look, {0, 0, 1}));
  EXPECT_EQ(t.Position, (Vec3{2, 2, 0}));

  // Straight up, straight down, along Z, or no direction at all: the axes that cannot be
  // built are zero, never NaN.
  struct Degenerate {
    bool aim_up;
    Vec3 target;
  } cases[] = {{false, {0, 9, 0}}, {false, {0, -9, 0}}, {false, {0, 0, 0}}, {true, {0, 0, 9}}, {true, {0, 0, -9}}};
  for (const Degenerate& c : cases) {
    TavrelTransform d;
    if (c.aim_up)
      d.AimUp({0, 0, 0}, c.target);
    else
      d.LookAt({0, 0, 0}, c.target);
    EXPECT_TRUE(IsFinite(d.Look) && IsFinite(d.Up) && IsFinite(d.Right));
    EXPECT_EQ(d.Right, Vec3{});
    Mat4 m;
    d.GetViewMatrix(&m);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col) EXPECT_TRUE(std::isfinite(m.m[r][col]));
  }
}

TEST(TavrelTransform, ViewMatrixHoldsTheAxesInItsColumns) {
  TavrelTransform t;
  t.LookAt({3, -2, 7}, {-1, 4, 2});
  Mat4 v;
  t.GetViewMatrix(&v);
  const Vec3 axes[3] = {t.Right, t.Up, t.Look};
  for (int col = 0; col < 3; ++col) {
    EXPECT_FLOAT_EQ(v.m[0][col], axes[col].x);
    EXPECT_FLOAT_EQ(v.m[1][col], axes[col].y);
    EXPECT_FLOAT_EQ(v.m[2][col], axes[col].z);
    EXPECT_FLOAT_EQ(v.m[3][col], -Dot(t.Position, axes[col]));
  }
  EXPECT_EQ(v.m[0][3], 0.0f);
  EXPECT_EQ(v.m[1][3], 0.0f);
  EXPECT_EQ(v.m[2][3], 0.0f);
  EXPECT_EQ(v.m[3][3], 1.0f);
  // The eye goes to the origin and the target straight ahead; the same as the look-at helper.
  EXPECT_TRUE(VecNear(TransformCoord({3, -2, 7}, v), {0, 0, 0}, kTol));
  EXPECT_TRUE(VecNear(TransformCoord({-1, 4, 2}, v), {0, 0, Length(Vec3{-4, 6, -5})}, kTol));
  EXPECT_TRUE(MatNear(v, MatrixLookAtLH({3, -2, 7}, {-1, 4, 2}, {0, 1, 0}), kTol));
}

TEST(TavrelTransform, ApplyViewSetsOnlyTheDevicesViewTransform) {
  platform::FakeGraphicsSystem system;
  platform::PresentParameters params;
  params.window = reinterpret_cast<platform::WindowHandle>(&params);
  platform::GraphicsDevice* device = nullptr;
  ASSERT_EQ(system.CreateDevice(0, platform::VertexProcessing::Hardware, params, &device),
            platform::DeviceResult::Ok);
  TavrelTransform camera;
  camera.LookAt({0, 0, -50}, {10, 5, 0});
  camera.ApplyView(device);
  Mat4 expected;
  camera.GetViewMatrix(&expected);
  EXPECT_EQ(device->GetTransform(platform::TransformType::View), expected);
  EXPECT_EQ(device->GetTransform(platform::TransformType::World), MatrixIdentity());
  delete device;
}

TEST(TavrelTransform, WorldMatrixScalesAlongTheAxesThenPlaces) {
  TavrelTransform t;
  t.SetRotation(0, 90, 0);  // Look (1, 0, 0), Right (0, 0, -1)
  t.SetScale(2, 3, 4);
  t.SetPosition(10, 0, 0);
  Mat4 w;
  t.GetWorldMatrix(&w);
  EXPECT_TRUE(VecNear(TransformCoord({1, 1, 1}, w), {14, 3, -2}, kTol));
  EXPECT_TRUE(VecNear(TransformCoord({0, 0, 0}, w), {10, 0, 0}, kTol));
}

TEST(TavrelTransform, MovesAndIntegratesWithTheTimedPush) {
  TavrelTransform t;
  t.SetRotation(0, 90, 0);
  t.MoveLocal(1, 2, 3);  // 1 along Right (0,0,-1), 2 along Up, 3 along Look (1,0,0)
  EXPECT_TRUE(VecNear(t.Position, {3, 2, -1}, kTol));
  t.SetPositionZ(5);
  EXPECT_TRUE(VecNear(t.Position, {3, 2, 5}, kTol));

  TavrelTransform p;
  p.SetVelocity(2, 0, 0);
  p.TimeStep = 0.5f;
  p.PushVector = {0, 4, 0};
  p.PushDuration = 1.0f;
  p.PushRemaining = 1.0f;
  p.Integrate();  // full push strength
  EXPECT_TRUE(VecNear(p.Position, {1, 2, 0}));
  EXPECT_FLOAT_EQ(p.PushRemaining, 0.5f);
  p.Integrate();  // half strength
  EXPECT_TRUE(VecNear(p.Position, {2, 3, 0}));
  p.Integrate();  // push over
  EXPECT_TRUE(VecNear(p.Position, {3, 3, 0}));

  p.PushDuration = 0.0f;  // a push without a length moves nothing and runs out
  p.PushRemaining = 1.0f;
  p.TimeStep = 1.0f;
  p.Integrate();
  EXPECT_TRUE(IsFinite(p.Position));
  EXPECT_TRUE(VecNear(p.Position, {5, 3, 0}));
  EXPECT_FLOAT_EQ(p.PushRemaining, 0.0f);
}

TEST(TavrelTransform, ClampSpeedShortensOnlyFasterVelocities) {
  struct Case {
    Vec3 in;
    Vec3 out;
  } cases[] = {{{3, 4, 0}, {3, 4, 0}}, {{6, 8, 0}, {3, 4, 0}}, {{1, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    TavrelTransform t;
    t.Velocity = c.in;
    t.ClampSpeed(5);
    EXPECT_TRUE(VecNear(t.Velocity, c.out));
  }
  TavrelTransform exact;
  exact.Velocity = {3, 4, 0};
  exact.ClampSpeed(5);
  EXPECT_EQ(exact.Velocity, (Vec3{3, 4, 0}));  // bit for bit
}

TEST(TavrelTransform, CopyResetLerpAndSetUpTouchOnlyTheirMembers) {
  TavrelTransform src;
  src.SetRotationMode(2);
  src.SetRotation(30, 40, 0);
  src.SetPosition(1, 2, 3);
  src.SetVelocity(4, 5, 6);
  src.SetScale(7, 7, 7);
  src.TimeStep = 0.01f;

  TavrelTransform dst;
  dst.SetScale(2, 3, 4);
  dst.PushRemaining = 0.5f;
  dst.CopyFrom(src);
  EXPECT_EQ(dst.Look, src.Look);
  EXPECT_EQ(dst.Up, src.Up);
  EXPECT_EQ(dst.Right, src.Right);
  EXPECT_EQ(dst.Position, src.Position);
  EXPECT_EQ(dst.Velocity, src.Velocity);
  EXPECT_EQ(dst.RotationMode, 2);
  EXPECT_EQ(dst.Pitch, 30.0f);
  EXPECT_EQ(dst.Scale, (Vec3{2, 3, 4}));
  EXPECT_EQ(dst.TimeStep, 1.0f);
  EXPECT_EQ(dst.PushRemaining, 0.5f);

  dst.Reset();
  TavrelTransform fresh;
  EXPECT_EQ(dst.Look, fresh.Look);
  EXPECT_EQ(dst.Position, fresh.Position);
  EXPECT_EQ(dst.Scale, fresh.Scale);
  EXPECT_EQ(dst.RotationMode, 1);
  EXPECT_EQ(dst.Pitch, 0.0f);
  EXPECT_EQ(dst.Velocity, fresh.Velocity);
  EXPECT_EQ(dst.PushRemaining, 0.5f);  // the push survives a reset

  // A camera eased toward its goal: the transform is its own first argument.
  TavrelTransform cam, goal;
  goal.SetPosition(10, 0, -20);
  goal.Look = {1, 0, 0};
  goal.Pitch = 40;
  goal.SetScale(9, 9, 9);
  cam.Lerp(cam, goal, 0.25f);
  EXPECT_TRUE(VecNear(cam.Position, {2.5f, 0, -5}));
  EXPECT_TRUE(VecNear(cam.Look, {0.25f, 0, 0.75f}));  // not renormalised
  EXPECT_FLOAT_EQ(cam.Pitch, 10.0f);
  EXPECT_EQ(cam.Scale, (Vec3{1, 1, 1}));

  TavrelTransform u;
  u.SetUp({0, 0, -3});
  EXPECT_TRUE(VecNear(u.Up, {0, 0, -1}));
  EXPECT_EQ(u.Look, (Vec3{0, 0, 1}));
  EXPECT_EQ(u.Right, Vec3{});  // up along the look axis: no right axis, no NaN
  u.SetUp({1, 1, 0});
  EXPECT_TRUE(VecNear(u.Up, {0.70710678f, 0.70710678f, 0}));
  EXPECT_TRUE(VecNear(u.Right, {0.70710678f, -0.70710678f, 0}));
  Vec3 look, right;
  u.GetLook(&look);
  u.GetRight(&right);
  EXPECT_EQ(look, u.Look);
  EXPECT_EQ(right, u.Right);
}

}  // namespace
