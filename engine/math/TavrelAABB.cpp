// Axis-aligned bounding box.
#include "math/TavrelAABB.h"

TavrelAABB::~TavrelAABB() = default;

int32_t TavrelAABB::InFrustum(const TavrelPlane2* planes) const {
  for (int i = 0; i < 6; ++i) {
    const TavrelPlane2& p = planes[i];
    // The corner that lies least far along the plane's normal.
    float x = p.A > 0.0f ? Min.x : Max.x;
    float y = p.B > 0.0f ? Min.y : Max.y;
    float z = p.C > 0.0f ? Min.z : Max.z;
    if (p.Distance(x, y, z) > 0.0f) return 0;
  }
  return 1;
}
