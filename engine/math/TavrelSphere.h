// A bounding sphere and its visibility test against the view frustum.
#pragma once

#include <cstdint>

#include "math/TavrelPlane2.h"
#include "math/Vector.h"

class TavrelSphere {
 public:
  TavrelSphere() = default;
  virtual ~TavrelSphere();

  // `planes`: the six frustum planes, normals pointing outward. 1 when the sphere may be
  // visible, 0 when it lies wholly outside one of them; touching a plane from outside is
  // still visible.
  int32_t InFrustum(const TavrelPlane2* planes) const;

  Vec3 Center{};
  float Radius = 0.0f;
};
