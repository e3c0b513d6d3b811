// The portal's data.
#include "objects/ZRPortal.h"

ZRPortal::ZRPortal() {
  Kind = kKindPortal;
  Alpha = 1.0f;
}

ZRPortal::~ZRPortal() = default;
