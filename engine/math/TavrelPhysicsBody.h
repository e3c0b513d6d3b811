// The rigid sphere every room object carries, and the engine's collision responses: sphere
// against sphere, sphere against a wall segment, and a plain overlap test.
//
// Restitution is 0.8 everywhere (the impulse factor 1.8 = 1 + 0.8). A fixed or constrained
// body, and one with a mass of 0 or less, counts as immovable: an inverse mass of 1e-10.
// Rooms lie in the XY plane; the segment tests work in X and Y, but measure along a segment by
// its whole length (a beam between two objects may have ends at different heights).
#pragma once

#include <cstdint>

#include "math/Vector.h"

class TavrelPhysicsBody {
 public:
  static constexpr float kBounce = 1.8f;                 // 1 + restitution
  static constexpr float kImmovableInverseMass = 1e-10f;
  static constexpr float kSpinFactor = 2.5f;
  static constexpr float kMinimumSq = 0.001f;            // below this squared length: no response

  // 1 when both radii are nonzero and the spheres touch or overlap.
  int32_t Overlaps(const TavrelPhysicsBody& other) const;
  // Exchanges impulse and spin with `other` (this body moving into it). Positions are not
  // changed: separating overlapping spheres is the caller's job.
  void Collide(TavrelPhysicsBody& other);
  // 1 when the sphere swept across the segment p1-p2 during this step (from PreviousPosition
  // to Position; Constrained := 1) or rests against it between its ends (Constrained := 0).
  // `hit_distance`, when given, receives the distance from p1 along the segment. Always sets
  // ConstraintNormal to the wall normal facing the way the body came from.
  int32_t CollideSegment(const Vec3& p1, const Vec3& p2, float* hit_distance = nullptr);
  // Pushes the sphere out of the segment's line and reflects its velocity relative to the
  // contact point; v1 and v2 are the velocities of the segment's ends.
  void BounceOffSegment(const Vec3& p1, const Vec3& p2, const Vec3& v1, const Vec3& v2);
  // When Spin is longer than `maximum` (degrees per second), shortens it to that length.
  void ClampSpin(float maximum);
  // Moves `distance` the fraction `rate` of the way toward half the length from `from` to
  // `to`, and places the body that far from `from` toward `to`.
  void PlaceBetween(const Vec3& from, const Vec3& to, float distance, float rate);

  int32_t Fixed = 0;        // 1: immovable
  int32_t Constrained = 0;  // 1: swept across a wall this step; motion loses its part along ConstraintNormal
  float Mass = 1.0f;
  float Radius = 1.0f;      // 0 disables Overlaps
  Vec3 Position{};
  Vec3 PreviousPosition{};  // where the step started; the owner stores it before moving
  Vec3 Velocity{};          // units per second
  Vec3 Spin{};              // degrees per second about X, Y and Z
  Vec3 ConstraintNormal{};  // the last tested wall's normal, facing the side the body came from

 private:
  float InverseMass() const;
};
