// The ray-and-sphere test.
#include "ui/TavrelDisplayItemRaySphere.h"

#include <cmath>

// Substitutes the ray into the sphere equation and solves a t² + b t + c = 0, with t measured in
// direction lengths, so the direction needn't be normalized. From z = -5 along +z at a unit sphere
// on the origin, a = 1, b = -10, c = 24 and the roots are 4 and 6: a hit. Two negative roots put
// the sphere behind the origin.
int32_t RayHitsSphere(float origin_x, float origin_y, float origin_z, float direction_x, float direction_y,
                      float direction_z, float centre_x, float centre_y, float centre_z, float radius) {
  const float mx = origin_x - centre_x, my = origin_y - centre_y, mz = origin_z - centre_z;
  const float a = direction_x * direction_x + direction_y * direction_y + direction_z * direction_z;
  const float b = 2.0f * (direction_x * mx + direction_y * my + direction_z * mz);
  const float c = mx * mx + my * my + mz * mz - radius * radius;
  if (a == 0.0f) return c <= 0.0f ? 1 : 0;
  const float discriminant = b * b - 4.0f * a * c;
  if (!(discriminant >= 0.0f)) return 0;  // also a NaN
  const float root = std::sqrt(discriminant);
  const float near = (-b - root) / (2.0f * a);
  const float far = (-b + root) / (2.0f * a);
  return near < 0.0f && far < 0.0f ? 0 : 1;
}
