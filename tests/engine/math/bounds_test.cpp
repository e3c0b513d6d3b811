// Spheres and boxes against a six-plane frustum.
#include <gtest/gtest.h>

#include <cmath>

#include "math/TavrelAABB.h"
#include "math/TavrelPlane2.h"
#include "math/TavrelSphere.h"

namespace {

// The cube -10..10 on every axis as a frustum: outward normals, positive distance outside.
struct CubeFrustum {
  TavrelPlane2 planes[6] = {{-1, 0, 0, -10}, {1, 0, 0, -10}, {0, 1, 0, -10},
                            {0, -1, 0, -10}, {0, 0, -1, -10}, {0, 0, 1, -10}};
};

TEST(TavrelPlane2, DistanceIsSignedAndZeroAfterConstruction) {
  TavrelPlane2 p(0, 0, 1, -10);
  EXPECT_FLOAT_EQ(p.Distance(3, 4, 12), 2.0f);
  EXPECT_FLOAT_EQ(p.Distance(3, 4, 7), -3.0f);
  TavrelPlane2 zero;
  EXPECT_EQ(zero.Distance(1, 2, 3), 0.0f);
}

TEST(TavrelSphere, VisibleUnlessWhollyOutsideOnePlane) {
  CubeFrustum f;
  struct Case {
    float x, y, z, radius;
    int32_t visible;
  } cases[] = {
      {0, 0, 0, 1, 1},
      {12, 0, 0, 2, 1},     // outside by exactly its radius: still touches
      {12.5f, 0, 0, 2, 0},  // a little further: gone
      {10, 0, 0, 0, 1},     // a point on the plane
      {-15, 0, 0, 4, 0},    // beyond the left plane
      {0, 0, 10.5f, 1, 1},  // straddles the far plane
      {0, 0, 30, 5, 0},     // beyond the far plane, the last one tested
      {11, 11, 0, 1, 1},    // beyond two planes by exactly its radius each
  };
  for (const Case& c : cases) {
    TavrelSphere s;
    s.Center = {c.x, c.y, c.z};
    s.Radius = c.radius;
    EXPECT_EQ(s.InFrustum(f.planes), c.visible) << c.x << " " << c.y << " " << c.z << " r " << c.radius;
  }
  TavrelSphere fresh;
  EXPECT_EQ(fresh.Radius, 0.0f);
  EXPECT_EQ(fresh.InFrustum(f.planes), 1);
}

TEST(TavrelAABB, VisibleUnlessEvenTheInnerCornerIsOutside) {
  CubeFrustum f;
  struct Case {
    Vec3 min, max;
    int32_t visible;
  } cases[] = {
      {{-1, -1, -1}, {1, 1, 1}, 1},
      {{9, -1, -1}, {12, 1, 1}, 1},     // straddles the right plane
      {{-12, -1, -1}, {-9, 1, 1}, 1},   // straddles the left plane (its inner corner is Max)
      {{11, -1, -1}, {12, 1, 1}, 0},    // wholly right
      {{-12, -1, -1}, {-11, 1, 1}, 0},  // wholly left
      {{10, 0, 0}, {11, 1, 1}, 1},      // touching the plane from outside
      {{0, 0, 11}, {1, 1, 12}, 0},      // beyond the far plane only
      {{-50, -50, -50}, {50, 50, 50}, 1},  // encloses the whole frustum
  };
  for (const Case& c : cases) {
    TavrelAABB b;
    b.Min = c.min;
    b.Max = c.max;
    EXPECT_EQ(b.InFrustum(f.planes), c.visible) << c.min.x << ".." << c.max.x << " z " << c.min.z;
  }

  // A slanted plane: only the corner nearest the inside decides.
  const float k = 1.0f / std::sqrt(2.0f);
  CubeFrustum slanted;
  slanted.planes[1] = {k, k, 0, -10};
  TavrelAABB near_corner;
  near_corner.Min = {6, 6, 0};
  near_corner.Max = {9, 9, 1};  // Max is outside, Min is not
  EXPECT_EQ(near_corner.InFrustum(slanted.planes), 1);
  near_corner.Min = {7.2f, 7.2f, 0};
  EXPECT_EQ(near_corner.InFrustum(slanted.planes), 0);
}

}  // namespace
