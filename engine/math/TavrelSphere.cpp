// Bounding sphere.
#include "math/TavrelSphere.h"

#include <cmath>

// Tests a sphere against six outward-facing planes, stopping at the first that wholly excludes it.
TavrelSphere::~TavrelSphere() = default;

int32_t TavrelSphere::InFrustum(const TavrelPlane2* planes) const {
  for (int i = 0; i < 6; ++i) {
    float d = planes[i].Distance(Center.x, Center.y, Center.z);
    // With Radius 2, a distance of 2 stays visible and 2.5 does not.
    if (d > 0.0f && std::fabs(d) > Radius) return 0;
  }
  return 1;
}
