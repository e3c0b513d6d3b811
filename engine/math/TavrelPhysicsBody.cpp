// Sphere body: overlap, sphere-sphere impulse and spin, wall segment sweep and bounce.
#include "math/TavrelPhysicsBody.h"

float TavrelPhysicsBody::InverseMass() const {
  if (Fixed == 1 || Constrained == 1 || !(Mass > 0.0f)) return kImmovableInverseMass;
  return 1.0f / Mass;
}

int32_t TavrelPhysicsBody::Overlaps(const TavrelPhysicsBody& other) const {
  if (Radius == 0.0f || other.Radius == 0.0f) return 0;
  float reach = Radius + other.Radius;
  return LengthSq(Position - other.Position) <= reach * reach ? 1 : 0;
}

void TavrelPhysicsBody::Collide(TavrelPhysicsBody& other) {
  TavrelPhysicsBody& a = *this;
  TavrelPhysicsBody& b = other;
  Vec3 n = a.Position - b.Position;
  if (LengthSq(n) < kMinimumSq) return;
  n = Normalize(n);  // from B to A

  float ia = a.InverseMass();
  float ib = b.InverseMass();
  float inertia_a = 0.5f * a.Mass * a.Radius * a.Radius;
  float inertia_b = 0.5f * b.Mass * b.Radius * b.Radius;

  Vec3 w = b.Velocity - a.Velocity;
  if (LengthSq(w) < kMinimumSq) return;
  float s = Length(w);
  Vec3 u = w / s;

  float j = 0.0f;
  if (ia + ib != 0.0f) j = -kBounce * Dot(a.Velocity - b.Velocity, n) / ((ia + ib) * LengthSq(n));

  // The sliding part of the relative speed becomes spin about n x u.
  float x = s * (1.0f - Dot(n, u));
  Vec3 axis = Cross(n, u);

  if (a.Fixed == 0) a.Velocity += n * (j * ia);
  if (b.Fixed == 0) b.Velocity -= n * (j * ib);

  // The exchange of the sliding speed between two discs, the second at rest, with the
  // inertias in place of masses. Skipped where it would divide by zero.
  float inertia_sum = inertia_a + inertia_b;
  if (inertia_sum == 0.0f) return;
  if (a.Fixed == 0 && a.Radius != 0.0f)
    a.Spin += axis * kSpinFactor * (x * (inertia_a - inertia_b) / inertia_sum - x) / a.Radius;
  if (b.Fixed == 0 && b.Radius != 0.0f)
    b.Spin += axis * kSpinFactor * (x * 2.0f * inertia_a / inertia_sum) * (-1.0f / b.Radius);
}

int32_t TavrelPhysicsBody::CollideSegment(const Vec3& p1, const Vec3& p2, float* hit_distance) {
  Vec3 d = p2 - p1;
  Vec3 n = Normalize(Vec3{d.y, -d.x, 0.0f});
  Vec3 o = Dot(Position - PreviousPosition, n) >= 0.0f ? n : -n;  // the way the body moves
  ConstraintNormal = -o;

  // Sweep of the sphere's leading point over the step, in XY.
  Vec3 q = PreviousPosition + o * Radius;
  Vec3 p = Position + o * Radius;
  Vec3 m = p - q;
  float den = d.y * m.x - d.x * m.y;
  if (den != 0.0f) {  // zero: no motion, or motion along the wall
    float u = (d.x * (q.y - p1.y) - d.y * (q.x - p1.x)) / den;  // fraction of the path
    float s = (m.x * (q.y - p1.y) - m.y * (q.x - p1.x)) / den;  // fraction of the segment
    if (hit_distance) *hit_distance = s * Length(d);
    if (u >= 0.0f && u <= 1.0f && s >= 0.0f && s <= 1.0f) {
      Constrained = 1;
      return 1;
    }
  }

  // Resting against the segment between its ends. The fraction divides by the segment's whole
  // squared length: a beam between two objects may run out of the room's plane.
  float len_sq = LengthSq(d);
  if (len_sq > 0.0f) {
    float t = ((Position.x - p1.x) * d.x + (Position.y - p1.y) * d.y) / len_sq;
    if (t > 0.0f && t < 1.0f) {
      Vec3 c{p1.x + t * d.x, p1.y + t * d.y, 0.0f};
      if (Length(Position - c) <= Radius) {
        if (hit_distance) *hit_distance = t * Length(d);
        Constrained = 0;
        return 1;
      }
    }
  }
  return 0;
}

void TavrelPhysicsBody::BounceOffSegment(const Vec3& p1, const Vec3& p2, const Vec3& v1, const Vec3& v2) {
  Vec3 d = p2 - p1;
  float len_sq = LengthSq(d);  // the whole squared length, as in CollideSegment
  if (len_sq == 0.0f) return;  // a point has no line to bounce off
  float t = ((Position.y - p1.y) * d.y + (Position.x - p1.x) * d.x) / len_sq;  // not clamped
  Vec3 n = Normalize(Vec3{d.y, -d.x, 0.0f});

  Vec3 c{p1.x + t * d.x, p1.y + t * d.y, 0.0f};  // foot of the centre on the line
  // Velocity of that point: the first end's, turned by the perpendicular of the ends'
  // difference (the first end's alone when both ends move alike).
  Vec3 dv = v2 - v1;
  Vec3 vc = v1 + Vec3{dv.y, -dv.x, 0.0f} * t;

  Vec3 toward = c - PreviousPosition;
  if (Dot(Velocity - vc, toward) <= 0.0f) return;  // not moving toward the wall
  if (Dot(toward, n) < 0.0f) n = -n;             // n: from the body's side into the wall

  float g = Length(c - Position);
  if (g < Radius) Position += n * (g - Radius);  // back until it just touches the line

  Vec3 r = -n;
  if (LengthSq(r) < kMinimumSq) return;
  r = Normalize(r);
  Velocity -= r * (kBounce * Dot(Velocity - vc, r));
}

void TavrelPhysicsBody::ClampSpin(float maximum) {
  if (Length(Spin) > maximum) Spin = Normalize(Spin) * maximum;
}

void TavrelPhysicsBody::PlaceBetween(const Vec3& from, const Vec3& to, float distance, float rate) {
  float half = 0.5f * Length(to - from);
  float m = distance;
  if (m < half)
    m += rate * (half - m);
  else if (m > half)
    m -= rate * (m - half);
  Position = from + Normalize(to - from) * m;
}
