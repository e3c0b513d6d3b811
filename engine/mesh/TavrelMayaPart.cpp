// Mesh parts and their channels.
#include "mesh/TavrelMayaPart.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/graphics_device.h"

namespace {
// Picks ramp key colours by clamped index, limits the drawable triangles and moves parts without
// sharing a vertex buffer. The destructor and move assignment both give the buffer back through
// ReleaseVertexBuffer, which nulls the pointer so that a repeated call does nothing.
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
  // The division drops an incomplete last triangle: 10 vertices hold 3, so a TriangleCount of 5
  // becomes 3 and a negative one 0.
  return std::clamp(TriangleCount, 0, whole);
}

TavrelMayaPart::~TavrelMayaPart() { ReleaseVertexBuffer(); }

TavrelMayaPart::TavrelMayaPart(TavrelMayaPart&& other) noexcept { *this = std::move(other); }

TavrelMayaPart& TavrelMayaPart::operator=(TavrelMayaPart&& other) noexcept {
  if (this == &other) return *this;
  ReleaseVertexBuffer();
  std::memcpy(Name, other.Name, sizeof Name);
  for (int i = 0; i < kChannelCount; ++i) Channels[i] = std::move(other.Channels[i]);
  TriangleCount = other.TriangleCount;
  Vertices = std::move(other.Vertices);
  // The source must end up null, or both destructors would release the one reference.
  VertexBuffer = std::exchange(other.VertexBuffer, nullptr);
  Glows = other.Glows;
  return *this;
}

void TavrelMayaPart::ReleaseVertexBuffer() {
  if (VertexBuffer) VertexBuffer->Release();
  VertexBuffer = nullptr;
}
