// The ray-and-sphere test used to pick 3D menu items under the pointer.
#pragma once

#include <cstdint>

// 1 when the ray from the origin along the direction meets the sphere ahead of the origin (or
// the origin lies inside it), else 0. A zero direction meets the sphere only from inside.
int32_t RayHitsSphere(float origin_x, float origin_y, float origin_z, float direction_x, float direction_y,
                      float direction_z, float centre_x, float centre_y, float centre_z, float radius);
