// An axis-aligned bounding box and its visibility test against the view frustum.
#pragma once

#include <cstdint>

#include "math/TavrelPlane2.h"
#include "math/Vector.h"

class TavrelAABB {
 public:
  TavrelAABB() = default;
  virtual ~TavrelAABB();

  // `planes`: the six frustum planes, normals pointing outward. 1 when the box may be visible,
  // 0 when even its corner nearest to the inside of some plane lies outside it. The box must
  // keep Max >= Min on every axis.
  int32_t InFrustum(const TavrelPlane2* planes) const;

  Vec3 Max{};
  Vec3 Min{};
};
