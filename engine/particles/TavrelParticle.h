// One record of the shared particle pool: plain data that the generators emit, move and age
// and the manager draws.
#pragma once

#include <cstdint>

#include "math/Vector.h"

struct TavrelParticle {
  int32_t Dead = 1;    // 1: not drawn, and free for emission within its block
  int32_t InUse = 0;   // 1 while the record belongs to a generator's block
  Vec3 Position{};
  Vec3 Velocity{};      // units per second
  Vec3 Acceleration{};  // units per second squared
  float Color[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // RGBA, 0 to 1
  float TotalLife = 0.0f;  // seconds given at emission
  float Life = 0.0f;       // seconds left
  float Scalar = 0.0f;     // the generator's own value (PointEmit sets 1)
  int32_t Frame = 0;       // texture frame index
};
