// Sphere bodies: overlap, impulse and spin between spheres, wall segments.
#include <gtest/gtest.h>

#include <cmath>

#include "expect_math.h"
#include "math/TavrelPhysicsBody.h"

namespace {

TavrelPhysicsBody Body(Vec3 position, Vec3 velocity, float mass = 1.0f, float radius = 1.0f) {
  TavrelPhysicsBody b;
  b.Position = position;
  b.PreviousPosition = position;
  b.Velocity = velocity;
  b.Mass = mass;
  b.Radius = radius;
  return b;
}

TEST(TavrelPhysicsBody, ConstructsAsTheRestOfTheEngineExpects) {
  TavrelPhysicsBody b;
  EXPECT_EQ(b.Fixed, 0);
  EXPECT_EQ(b.Constrained, 0);
  EXPECT_EQ(b.Mass, 1.0f);
  EXPECT_EQ(b.Radius, 1.0f);
  EXPECT_EQ(b.Velocity, Vec3{});
  EXPECT_EQ(b.Spin, Vec3{});
}

TEST(TavrelPhysicsBody, OverlapsNeedsTwoRadiiAndInclusiveContact) {
  struct Case {
    float ra, rb, distance;
    int32_t overlaps;
  } cases[] = {{1, 1, 2, 1}, {1, 1, 2.01f, 0}, {1, 1, 0, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0.5f, 2, 1, 1}};
  for (const Case& c : cases) {
    TavrelPhysicsBody a = Body({0, 0, 0}, {}, 1, c.ra);
    TavrelPhysicsBody b = Body({c.distance, 0, 0}, {}, 1, c.rb);
    EXPECT_EQ(a.Overlaps(b), c.overlaps) << c.ra << " " << c.rb << " " << c.distance;
    EXPECT_EQ(b.Overlaps(a), c.overlaps);
  }
}

TEST(TavrelPhysicsBody, HeadOnHitBetweenEqualSpheresKeepsATenthOfTheSpeed) {
  TavrelPhysicsBody a = Body({0, 0, 0}, {10, 0, 0});
  TavrelPhysicsBody b = Body({2, 0, 0}, {0, 0, 0});
  a.Collide(b);
  EXPECT_TRUE(VecNear(a.Velocity, {1, 0, 0}));
  EXPECT_TRUE(VecNear(b.Velocity, {9, 0, 0}));
  EXPECT_EQ(a.Spin, Vec3{});
  EXPECT_EQ(b.Spin, Vec3{});
  EXPECT_EQ(a.Position, Vec3{});  // positions are the caller's business
  EXPECT_EQ(b.Position, (Vec3{2, 0, 0}));
}

TEST(TavrelPhysicsBody, GlancingHitConservesMomentumAndTradesSpinByInertia) {
  // A at the origin at (10, 0, 0) meets B at 45 degrees: the sliding speed
  // X = 10 (1 - cos 45) turns into spin about +Z, shared by the inertias 0.5 m r^2.
  const float ax = 0.70710678f * 10.0f * (1.0f - 0.70710678f);  // sin 45 * X
  struct Case {
    float mass_a, radius_a, mass_b, radius_b;
    Vec3 velocity_a, velocity_b;
    float spin_a, spin_b;
  } cases[] = {
      {1, 1, 1, 1, {5.5f, -4.5f, 0}, {4.5f, 4.5f, 0}, 2.5f * ax, 2.5f * ax},
      // Inertias 1 and 2: A keeps 4/3 of the slide, B takes 2/3 over its radius 2.
      {2, 1, 1, 2, {7, -3, 0}, {6, 6, 0}, 2.5f * ax * 4.0f / 3.0f, 2.5f * ax / 3.0f},
  };
  for (const Case& c : cases) {
    TavrelPhysicsBody a = Body({0, 0, 0}, {10, 0, 0}, c.mass_a, c.radius_a);
    TavrelPhysicsBody b = Body({1, 1, 0}, {0, 0, 0}, c.mass_b, c.radius_b);
    a.Collide(b);
    EXPECT_TRUE(VecNear(a.Velocity, c.velocity_a, 1e-4f));
    EXPECT_TRUE(VecNear(b.Velocity, c.velocity_b, 1e-4f));
    EXPECT_TRUE(VecNear(a.Velocity * c.mass_a + b.Velocity * c.mass_b, {10 * c.mass_a, 0, 0}, 1e-4f));
    EXPECT_TRUE(VecNear(a.Spin, {0, 0, c.spin_a}, 1e-4f));
    EXPECT_TRUE(VecNear(b.Spin, {0, 0, c.spin_b}, 1e-4f));
  }
}

TEST(TavrelPhysicsBody, FixedAndConstrainedBodiesActImmovable) {
  TavrelPhysicsBody wall = Body({0, 0, 0}, {0, 0, 0});
  wall.Fixed = 1;
  TavrelPhysicsBody ball = Body({2, 0, 0}, {-10, 0, 0});
  wall.Collide(ball);
  EXPECT_EQ(wall.Velocity, Vec3{});
  EXPECT_EQ(wall.Spin, Vec3{});
  EXPECT_TRUE(VecNear(ball.Velocity, {8, 0, 0}, 1e-4f));

  // A constrained body still moves, but only by the tiny share of an immovable one.
  TavrelPhysicsBody pinned = Body({0, 0, 0}, {10, 0, 0});
  pinned.Constrained = 1;
  TavrelPhysicsBody other = Body({2, 0, 0}, {0, 0, 0});
  pinned.Collide(other);
  EXPECT_TRUE(VecNear(pinned.Velocity, {10, 0, 0}, 1e-4f));
  EXPECT_TRUE(VecNear(other.Velocity, {18, 0, 0}, 1e-4f));
}

TEST(TavrelPhysicsBody, DegenerateCollisionsChangeNothing) {
  struct Case {
    Vec3 b_position, b_velocity;
  } cases[] = {
      {{0.03f, 0, 0}, {0, 0, 0}},  // centres closer than sqrt(0.001)
      {{2, 0, 0}, {9.97f, 0, 0}},  // relative speed below sqrt(0.001)
  };
  for (const Case& c : cases) {
    TavrelPhysicsBody a = Body({0, 0, 0}, {10, 0, 0});
    TavrelPhysicsBody b = Body(c.b_position, c.b_velocity);
    a.Collide(b);
    EXPECT_EQ(a.Velocity, (Vec3{10, 0, 0}));
    EXPECT_EQ(b.Velocity, c.b_velocity);
    EXPECT_EQ(a.Spin, Vec3{});
    EXPECT_EQ(b.Spin, Vec3{});
  }
  TavrelPhysicsBody self = Body({0, 0, 0}, {10, 0, 0});
  self.Collide(self);
  EXPECT_EQ(self.Velocity, (Vec3{10, 0, 0}));
}

TEST(TavrelPhysicsBody, MasslessAndPointBodiesNeverGiveNaN) {
  // A missing mass setting leaves masses at 0: such bodies count as immovable.
  struct Case {
    float mass_a, radius_a, mass_b, radius_b;
  } cases[] = {{0, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {-2, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    TavrelPhysicsBody a = Body({0, 0, 0}, {10, 0, 0}, c.mass_a, c.radius_a);
    TavrelPhysicsBody b = Body({1, 1, 0}, {0, 0, 0}, c.mass_b, c.radius_b);  // glancing: spin is due
    a.Collide(b);
    EXPECT_TRUE(IsFinite(a.Velocity) && IsFinite(b.Velocity) && IsFinite(a.Spin) && IsFinite(b.Spin))
        << c.mass_a << " " << c.radius_a << " " << c.mass_b << " " << c.radius_b;
  }
  // Two massless bodies share the impulse as equal ones do.
  TavrelPhysicsBody a = Body({0, 0, 0}, {10, 0, 0}, 0);
  TavrelPhysicsBody b = Body({2, 0, 0}, {0, 0, 0}, 0);
  a.Collide(b);
  EXPECT_TRUE(VecNear(a.Velocity, {1, 0, 0}, 1e-4f));
  EXPECT_TRUE(VecNear(b.Velocity, {9, 0, 0}, 1e-4f));
  // A massless body barely yields to one with mass.
  TavrelPhysicsBody light = Body({0, 0, 0}, {10, 0, 0}, 0);
  TavrelPhysicsBody heavy = Body({2, 0, 0}, {0, 0, 0}, 1);
  light.Collide(heavy);
  EXPECT_TRUE(VecNear(light.Velocity, {10, 0, 0}, 1e-4f));
  EXPECT_TRUE(VecNear(heavy.Velocity, {18, 0, 0}, 1e-4f));
}

// Wall from (0, -5) to (0, 5): its line is x = 0, its normal (1, 0, 0).
const Vec3 kP1{0, -5, 0};
const Vec3 kP2{0, 5, 0};

TEST(TavrelPhysicsBody, SweptSegmentHitsIncludeTheEnds) {
  struct Case {
    Vec3 from, to;
    int32_t hit;
    float distance;  // along the wall from P1 (on a hit)
    Vec3 normal;     // ConstraintNormal: facing where the body came from
  } cases[] = {
      {{-3, 0, 0}, {0.5f, 0, 0}, 1, 5, {-1, 0, 0}},   // through the middle
      {{3, 2, 0}, {0.5f, 2, 0}, 1, 7, {1, 0, 0}},     // from the other side
      {{-3, 5, 0}, {-1, 5, 0}, 1, 10, {-1, 0, 0}},    // the leading point ends exactly on P2
      {{-3, -5, 0}, {-1, -5, 0}, 1, 0, {-1, 0, 0}},   // and on P1
      {{-3, 5.5f, 0}, {-1, 5.5f, 0}, 0, 0, {-1, 0, 0}},  // passes beyond the end
      {{-5, 0, 0}, {-2.5f, 0, 0}, 0, 0, {-1, 0, 0}},  // stops short
  };
  for (const Case& c : cases) {
    TavrelPhysicsBody b = Body(c.to, {});
    b.PreviousPosition = c.from;
    float distance = 99999.0f;
    EXPECT_EQ(b.CollideSegment(kP1, kP2, &distance), c.hit) << c.from.x << "," << c.from.y << " -> " << c.to.x;
    EXPECT_EQ(b.Constrained, c.hit);
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
    EXPECT_TRUE(VecNear(b.ConstraintNormal, c.normal));
  }
  // The out value is optional.
  TavrelPhysicsBody b = Body({0.5f, 0, 0}, {});
  b.PreviousPosition = {-3, 0, 0};
  EXPECT_EQ(b.CollideSegment(kP1, kP2), 1);
}

TEST(TavrelPhysicsBody, RestingContactExcludesTheEnds) {
  struct Case {
    Vec3 at;
    int32_t hit;
    float distance;
  } cases[] = {
      {{-1, 0, 0}, 1, 5},      // touching the middle
      {{-0.5f, 3, 0}, 1, 8},   // overlapping
      {{-1.5f, 0, 0}, 0, 0},   // clear of it
      {{-1, 5, 0}, 0, 0},      // level with an end: not a contact
      {{-1, -5, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    TavrelPhysicsBody b = Body(c.at, {});
    b.Constrained = 1;
    float distance = -1.0f;
    EXPECT_EQ(b.CollideSegment(kP1, kP2, &distance), c.hit) << c.at.x << "," << c.at.y;
    EXPECT_EQ(b.Constrained, c.hit ? 0 : 1);  // a miss leaves the flag alone
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
  }
  // Moving along the wall is no swept hit, but still a resting one.
  TavrelPhysicsBody slide = Body({-1, 1, 0}, {});
  slide.PreviousPosition = {-1, -1, 0};
  EXPECT_EQ(slide.CollideSegment(kP1, kP2), 1);
  EXPECT_EQ(slide.Constrained, 0);
}

// A beam between objects at different heights: the fraction along the segment is taken over
// its whole length, so the foot of the centre lies nearer the first end than the flat
// segment's would.
TEST(TavrelPhysicsBody, SegmentsMeasureAlongTheirWholeLength) {
  const Vec3 p1{0, -5, 0}, p2{0, 5, 10};  // 10 across the room, 10 up: 14.142 long
  struct Case {
    Vec3 at;
    float radius;
    int32_t hit;
    float distance;
  } cases[] = {
      {{-0.5f, 0, 0}, 1, 0, 0},                    // foot at (0, -2.5): 2.55 away
      {{-0.5f, -2, 0}, 2, 1, 0.15f * 14.142136f},  // foot at (0, -3.5): 1.58 away
  };
  for (const Case& c : cases) {
    TavrelPhysicsBody b = Body(c.at, {}, 1, c.radius);
    float distance = -1.0f;
    EXPECT_EQ(b.CollideSegment(p1, p2, &distance), c.hit) << c.at.y;
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
  }
  // The bounce takes the same foot: a body 0.5 from the flat line is not pushed out, as it is
  // 2.55 from the foot, but its velocity into the wall is still reflected.
  TavrelPhysicsBody b = Body({4.5f, 0, 0}, {10, 0, 0});
  b.PreviousPosition = {3, 0, 0};
  b.BounceOffSegment(p1 + Vec3{5, 0, 0}, p2 + Vec3{5, 0, 0}, {}, {});
  EXPECT_TRUE(VecNear(b.Position, {4.5f, 0, 0}));
  EXPECT_TRUE(VecNear(b.Velocity, {-8, 0, 0}, 1e-4f));
}

TEST(TavrelPhysicsBody, ZeroLengthSegmentIsNeverHitNorDividedBy) {
  TavrelPhysicsBody b = Body({0, 0, 0}, {10, 0, 0});
  b.PreviousPosition = {-2, 0, 0};
  float distance = 123.0f;
  EXPECT_EQ(b.CollideSegment({0, 0, 0}, {0, 0, 0}, &distance), 0);
  EXPECT_EQ(distance, 123.0f);
  EXPECT_TRUE(IsFinite(b.ConstraintNormal));
  b.BounceOffSegment({0, 0, 0}, {0, 0, 0}, {}, {});
  EXPECT_EQ(b.Position, Vec3{});
  EXPECT_EQ(b.Velocity, (Vec3{10, 0, 0}));
}

TEST(TavrelPhysicsBody, BounceReflectsWithRestitutionAndPushesOut) {
  const Vec3 p1{5, -5, 0}, p2{5, 5, 0}, zero{};
  struct Case {
    Vec3 position, previous, velocity;
    Vec3 wall_velocity_1, wall_velocity_2;
    Vec3 out_position, out_velocity;
  } cases[] = {
      // Straight at the wall at speed 10: back at 8.
      {{4, 0, 0}, {3, 0, 0}, {10, 0, 0}, zero, zero, {4, 0, 0}, {-8, 0, 0}},
      // Overlapping by 0.2: moved back 0.2 first.
      {{4.2f, 0, 0}, {3, 0, 0}, {10, 0, 0}, zero, zero, {4, 0, 0}, {-8, 0, 0}},
      // From the other side.
      {{5.8f, 1, 0}, {7, 1, 0}, {-10, 0, 0}, zero, zero, {6, 1, 0}, {8, 0, 0}},
      // Oblique: only the part into the wall is reflected.
      {{4, 0, 0}, {3, 0, 0}, {10, 3, 0}, zero, zero, {4, 0, 0}, {-8, 3, 0}},
      // Parallel to the wall: the velocity is kept (an overlap is still undone).
      {{3.5f, 0, 0}, {3.5f, -1, 0}, {0, 10, 0}, zero, zero, {3.5f, 0, 0}, {0, 10, 0}},
      {{4.5f, 0, 0}, {4.5f, -1, 0}, {0, 10, 0}, zero, zero, {4, 0, 0}, {0, 10, 0}},
      // Moving away from it: untouched.
      {{4.5f, 0, 0}, {4, 0, 0}, {-3, 0, 0}, zero, zero, {4.5f, 0, 0}, {-3, 0, 0}},
      // A wall moving along at 5: the relative speed 5 is what comes back.
      {{4, 0, 0}, {3, 0, 0}, {10, 0, 0}, {5, 0, 0}, {5, 0, 0}, {4, 0, 0}, {1, 0, 0}},
      // Ends moving differently: the contact takes the perpendicular of their difference,
      // here (10, 0, 0) halfway along.
      {{4, 0, 0}, {3, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {4, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    TavrelPhysicsBody b = Body(c.position, c.velocity);
    b.PreviousPosition = c.previous;
    b.BounceOffSegment(p1, p2, c.wall_velocity_1, c.wall_velocity_2);
    EXPECT_TRUE(VecNear(b.Position, c.out_position, 1e-5f)) << c.position.x << " v " << c.velocity.x;
    EXPECT_TRUE(VecNear(b.Velocity, c.out_velocity, 1e-4f)) << c.position.x << " v " << c.velocity.x;
  }
}

TEST(TavrelPhysicsBody, ClampSpinAndPlaceBetween) {
  TavrelPhysicsBody b;
  b.Spin = {0, 0, 400};
  b.ClampSpin(360);
  EXPECT_TRUE(VecNear(b.Spin, {0, 0, 360}));
  b.Spin = {0, 216, 288};  // exactly 360 long
  b.ClampSpin(360);
  EXPECT_EQ(b.Spin, (Vec3{0, 216, 288}));

  // A wall 10 long: the distance moves 30 % of the way to the middle.
  struct Case {
    Vec3 from, to;
    float distance;
    Vec3 placed;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 2, {2.9f, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, 8, {7.1f, 0, 0}},
      {{0, 0, 0}, {10, 0, 0}, 5, {5, 0, 0}},
      {{1, 1, 0}, {4, 5, 0}, 0, {1.45f, 1.6f, 0}},  // half of 5 is 2.5; 0.75 along (0.6, 0.8)
      {{3, 3, 0}, {3, 3, 0}, 4, {3, 3, 0}},         // no direction: stays at the start
  };
  for (const Case& c : cases) {
    b.PlaceBetween(c.from, c.to, c.distance, 0.3f);
    EXPECT_TRUE(VecNear(b.Position, c.placed, 1e-5f)) << c.distance;
  }
}

}  // namespace
