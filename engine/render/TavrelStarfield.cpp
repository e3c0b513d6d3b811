// The star field.
#include "render/TavrelStarfield.h"

TavrelStarfield::TavrelStarfield() = default;

TavrelStarfield::~TavrelStarfield() = default;

void TavrelStarfield::Setup(int32_t count, int32_t layout, int32_t extent, int32_t value, float spread) {
  Layout = layout;
  if (layout == kLayoutFlat) {
    Extent = extent;
    Value = value;
    Spread = spread;
    VertexCount = count;
  } else if (layout == kLayoutClusters) {
    VertexCount = count * 8;
  }
}

void TavrelStarfield::InitDev(platform::GraphicsDevice* device) { TavrelDevObj::InitDev(device); }

void TavrelStarfield::ReleaseDev() { TavrelDevObj::ReleaseDev(); }

void TavrelStarfield::Draw() {}

void TavrelStarfield::BuildVertices(Vertex* /*out*/) const {}
