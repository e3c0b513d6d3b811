// Mesh parts and their channels.
#include "mesh/TavrelMayaPart.h"

#include <algorithm>

namespace {
const float kNoColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};

const float* KeyOf(const std::vector<TavrelMayaRampKey>& keys, size_t index) {
  if (keys.empty()) return kNoColor;
  return keys[std::min(index, keys.size() - 1)].CurrentColor;
}
}  // namespace

const float* TavrelMayaRamp::KeyColor(size_t index) const { return KeyOf(Keys, index); }

const float* TavrelMayaRamp::SecondKeyColor(size_t index) const { return KeyOf(SecondKeys, index); }

int32_t TavrelMayaPart::UsableTriangles() const {
  int32_t whole = static_cast<int32_t>(Vertices.size() / 3);
  return std::clamp(TriangleCount, 0, whole);
}
