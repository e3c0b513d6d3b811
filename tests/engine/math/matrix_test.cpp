// Vectors and 4x4 matrices: conventions and hand-computed results.
#include <gtest/gtest.h>

#include <cmath>

#include "expect_math.h"
#include "math/Matrix.h"
#include "math/Vector.h"

namespace {

// Pins the math library's conventions with results worked out by hand: row vectors, left-handed
// rotations and views, and depth from 0 to 1. Each test builds its own input and calls the
// functions directly, sharing only this quarter turn in radians.
constexpr float kQuarter = kPi / 2.0f;

TEST(Vector, NormalizeGivesUnitVectorsAndZeroForDegenerateInput) {
  EXPECT_TRUE(VecNear(Normalize({3, 0, 4}), {0.6f, 0, 0.8f}));
  // These three compare exactly: a zero, NaN or infinite length must give the zero vector. A NaN
  // left in the result would fail, as it never equals itself.
  EXPECT_EQ(Normalize({0, 0, 0}), Vec3{});
  EXPECT_EQ(Normalize({NAN, 1, 0}), Vec3{});
  EXPECT_EQ(Normalize({INFINITY, 0, 0}), Vec3{});
  EXPECT_TRUE(VecNear(Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}));
}

// The 120 degree turns about (1, 1, 1) cycle the axes X to Y to Z. In the first yaw-pitch-roll
// case the roll takes +X to +Y, which the yaw leaves alone; yaw first would end at -Z.
TEST(Matrix, RotationsTurnTheAxesTheLeftHandedWay) {
  struct Case {
    Mat4 m;
    Vec3 in, out;
  } cases[] = {
      {MatrixRotationY(kQuarter), {0, 0, 1}, {1, 0, 0}},  // +Z toward +X
      {MatrixRotationX(kQuarter), {0, 1, 0}, {0, 0, 1}},  // +Y toward +Z
      {MatrixRotationZ(kQuarter), {1, 0, 0}, {0, 1, 0}},  // +X toward +Y
      {MatrixRotationAxis({0, 2, 0}, kQuarter), {0, 0, 1}, {1, 0, 0}},  // axis normalised
      {MatrixRotationAxis({1, 1, 1}, 2.0f * kPi / 3.0f), {1, 0, 0}, {0, 1, 0}},
      {MatrixRotationAxis({1, 1, 1}, 2.0f * kPi / 3.0f), {0, 1, 0}, {0, 0, 1}},
      {MatrixRotationAxis({0, 0, 0}, 1.0f), {1, 2, 3}, {1, 2, 3}},  // zero axis: identity
      // Roll first, then pitch, then yaw.
      {MatrixRotationYawPitchRoll(kQuarter, 0, kQuarter), {1, 0, 0}, {0, 1, 0}},
      {MatrixRotationYawPitchRoll(kQuarter, kQuarter, 0), {0, 0, 1}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    // Without a translation, directions and points must come out the same.
    EXPECT_TRUE(VecNear(TransformNormal(c.in, c.m), c.out));
    EXPECT_TRUE(VecNear(TransformCoord(c.in, c.m), c.out));
  }
  EXPECT_TRUE(MatNear(MatrixRotationAxis({1, 0, 0}, 0.7f), MatrixRotationX(0.7f)));
  EXPECT_TRUE(MatNear(MatrixRotationAxis({0, 1, 0}, 0.7f), MatrixRotationY(0.7f)));
  EXPECT_TRUE(MatNear(MatrixRotationAxis({0, 0, 1}, 0.7f), MatrixRotationZ(0.7f)));
}

TEST(Matrix, QuaternionRotationMatchesTheAxisRotation) {
  const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, Normalize({1, -2, 3})};
  for (const Vec3& a : axes) {
    float angle = 1.1f;
    // A quaternion holds the unit axis times the sine of half the angle, with the cosine last in
    // w. The slanted axis above is normalised for this reason.
    Vec4 q{a.x * std::sin(angle / 2), a.y * std::sin(angle / 2), a.z * std::sin(angle / 2), std::cos(angle / 2)};
    EXPECT_TRUE(MatNear(MatrixRotationQuaternion(q), MatrixRotationAxis(a, angle)));
  }
  EXPECT_TRUE(MatNear(MatrixRotationQuaternion({0, 0, 0, 1}), MatrixIdentity()));
}

TEST(Matrix, ProductsApplyTheLeftFactorFirst) {
  // The move takes the origin to (1, 0, 0) and the turn then carries it to (0, 1, 0). In the other
  // order it would stay at (1, 0, 0).
  Mat4 m = MatrixTranslation(1, 0, 0) * MatrixRotationZ(kQuarter);
  EXPECT_TRUE(VecNear(TransformCoord({0, 0, 0}, m), {0, 1, 0}));
  EXPECT_TRUE(VecNear(TransformNormal({1, 0, 0}, m), {0, 1, 0}));  // directions ignore the move
  EXPECT_TRUE(MatNear(MatrixTranspose(Rows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}})),
                      Rows({{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {4, 8, 12, 16}})));
}

TEST(Matrix, PerspectiveMapsNearToZeroAndFarToOne) {
  Mat4 p = MatrixPerspectiveFovLH(kQuarter, 2.0f, 1.0f, 11.0f);
  // With a 90 degree field of view the y scale is 1 / tan 45 = 1, and the aspect 2 halves it for
  // x. Depth scales by 11 / (11 - 1) = 1.1 and shifts by -1 * 1.1.
  EXPECT_TRUE(MatNear(p, Rows({{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.1f, 1}, {0, 0, -1.1f, 0}})));
  EXPECT_TRUE(VecNear(TransformCoord({2, 1, 1}, p), {1, 1, 0}));      // corner of the near plane
  // Before the divide this is (-11, -11, 12.1 - 1.1 = 11) with w = 11.
  EXPECT_TRUE(VecNear(TransformCoord({-22, -11, 11}, p), {-1, -1, 1}));  // corner of the far plane
  Vec4 h = Transform(Vec3{0, 0, 5}, p);
  EXPECT_FLOAT_EQ(h.w, 5.0f);  // w carries the depth for the divide
}

TEST(Matrix, LookAtBuildsTheViewFromTheEye) {
  // From +X looking at the origin: the view's right is +Z, the origin lies 5 ahead.
  Mat4 v = MatrixLookAtLH({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
  // Right, up and look fill the columns; the last row is minus the eye's dot product with each,
  // here -(5 * -1) = 5 for look.
  EXPECT_TRUE(MatNear(v, Rows({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 5, 1}})));
  EXPECT_TRUE(VecNear(TransformCoord({0, 0, 1}, v), {1, 0, 5}));
  // Straight down with Y up: no NaN.
  Mat4 down = MatrixLookAtLH({0, 5, 0}, {0, 0, 0}, {0, 1, 0});
  // Up is parallel to the view direction, so their cross product is zero. Only finite values are
  // required here, not particular axes.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(down.m[r][c]));
}

TEST(Matrix, OrthographicOffCentreMapsTheBoxToTheUnitCube) {
  Mat4 o = MatrixOrthoOffCenterLH(0, 800, 0, 600, -1, 1);
  EXPECT_TRUE(VecNear(TransformCoord({0, 0, -1}, o), {-1, -1, 0}));
  EXPECT_TRUE(VecNear(TransformCoord({800, 600, 1}, o), {1, 1, 1}));
  // The centred form spans -2..2 by -1..1, so depth 5 of 0..10 lands at 0.5.
  Mat4 c = MatrixOrthoLH(4, 2, 0, 10);
  EXPECT_TRUE(VecNear(TransformCoord({2, -1, 5}, c), {1, -1, 0.5f}));
}

TEST(Matrix, InverseUndoesAndSingularMatricesAreRefused) {
  Mat4 m = MatrixScaling(2, 4, 5) * MatrixTranslation(1, 2, 3);
  Mat4 inv;
  float det = 0;
  ASSERT_TRUE(MatrixInverse(m, &inv, &det));
  // The determinant is 2 * 4 * 5; the translation adds nothing. In the inverse the move is undone
  // before the scale, giving -1/2, -2/4 and -3/5 in the last row.
  EXPECT_FLOAT_EQ(det, 40.0f);
  EXPECT_TRUE(MatNear(inv, Rows({{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 0.2f, 0}, {-0.5f, -0.5f, -0.6f, 1}})));

  Mat4 r = MatrixRotationAxis({1, 2, 3}, 0.8f) * MatrixTranslation(-4, 5, 6);
  ASSERT_TRUE(MatrixInverse(r, &inv));
  EXPECT_TRUE(MatNear(r * inv, MatrixIdentity()));

  Mat4 singular = MatrixScaling(1, 0, 1);
  // Both outputs still hold earlier results, so the checks below prove that a refusal overwrites
  // them with 0 and the identity.
  EXPECT_FALSE(MatrixInverse(singular, &inv, &det));
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(inv, MatrixIdentity());
}

}  // namespace
