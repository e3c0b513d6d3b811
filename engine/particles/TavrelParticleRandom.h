// The random draws of the particle effects, all from the platform's generator: a unit value
// u = rand / 32767, a value between two bounds, a jitter in [-k, k] and an angle in radians.
#pragma once

#include "math/Vector.h"
#include "platform/random.h"

namespace particle_random {

// u in [0, 1]: one draw.
inline float Unit() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }
// a + (b - a) x u: one draw.
inline float Between(float a, float b) { return a + (b - a) * Unit(); }
// Each axis between its bounds: three draws, x first.
inline Vec3 Between(const Vec3& a, const Vec3& b) {
  float x = Between(a.x, b.x);
  float y = Between(a.y, b.y);
  return {x, y, Between(a.z, b.z)};
}
// k x (1 - 2u), uniform in [-k, k]: one draw.
inline float Jitter(float k) { return k * (1.0f - 2.0f * Unit()); }
// A jitter of k on each axis: three draws, x first.
inline Vec3 JitterVector(float k) {
  float x = Jitter(k);
  float y = Jitter(k);
  return {x, y, Jitter(k)};
}
// (rand mod 6280) x 0.01 radians: one draw.
inline float Angle() { return static_cast<float>(platform::Rand() % 6280) * 0.01f; }

}  // namespace particle_random
